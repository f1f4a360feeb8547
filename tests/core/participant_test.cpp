// A participant's file names: the label in the name, every name a valid bare name that a file
// system takes, one file per label, and without a label the name as it always was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/Participant.h"
#include "core/Questionnaires.h"

namespace {

// Whether `text` is well-formed UTF-8.
bool ValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c >= 0x80 && c < 0xC2)
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Labels a counsellor might type, and some nobody should.
const std::vector<std::string>& Labels() {
    static const std::vector<std::string> labels = {
        "Иванов Иван",
        "Иванова Ивана",
        "9/А",
        "9\\А",
        "9_А",
        "9_А~",
        "../../etc/passwd",
        "..",
        ".",
        ".hidden",
        "Маша.",
        "\"Петров\"",
        "'Петров'",
        "«Петров»",
        "a:b*c?d<e>f|g",
        "tab\there",
        "new\nline",
        "\u202Egpj.exe", // a right-to-left override before a misleading extension
        "\xFF\xFE broken",
        "Ёжиков Ё.",
        "Пётр 😀",
        Repeat("Я", 127),       // 254 bytes
        Repeat("Я", 127) + "1", // 255 bytes
        Repeat("Я", 127) + "2", // alike at the start, different at the end
        Repeat("a", 255),
        Repeat("a", 254) + "b",
        Repeat("😀", 63) + "...",
    };
    return labels;
}

// A UTF-8 name as the file system's own path.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("names-" + std::to_string(random()));
        if (std::filesystem::create_directory(path))
            path_ = path;
    }
    ~TemporaryFolder() {
        if (!path_.empty())
            std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(ParticipantFiles, WithoutALabelEveryNameIsAsItWas) {
    for (const Questionnaire* q : kQuestionnaires)
        EXPECT_EQ(LabelledFileName(q->resultFile, ""), std::string(q->resultFile));
    EXPECT_EQ(LabelledFileName("Сводка результатов.pdf", ""), "Сводка результатов.pdf");
}

TEST(ParticipantFiles, TheLabelStandsBetweenTheNameAndItsExtension) {
    struct Case {
        std::string_view name;
        std::string label;
        std::string expected;
    };
    const Case cases[] = {
        {"Результат «Перекрёсток – средства труда».bmp", "Иванов И.",
         "Результат «Перекрёсток – средства труда» — Иванов И..bmp"},
        {"Результат «Перекресток – уровни самостоятельности в труде».bmp", "Ёжиков 9 «А»",
         "Результат «Перекресток – уровни самостоятельности в труде» — Ёжиков 9 «А».bmp"},
        {"Сводка результатов.pdf", "..", "Сводка результатов — ...pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelledFileName(c.name, c.label), c.expected) << c.label;

    // What a file system refuses becomes "_", and the name is marked as changed.
    struct Changed {
        std::string label;
        std::string shown;
    };
    const Changed changed[] = {
        {"9/А", "Сводка результатов — 9_А~"},
        {"\"Петров\"", "Сводка результатов — _Петров_~"},
        {"../x", "Сводка результатов — .._x~"},
        {"tab\there", "Сводка результатов — tab_here~"},
    };
    for (const Changed& c : changed) {
        const std::string file = LabelledFileName("Сводка результатов.csv", c.label);
        EXPECT_TRUE(file.starts_with(c.shown)) << file;
        EXPECT_EQ(file.size(), c.shown.size() + 8 + 4) << file; // eight digits, ".csv"
    }
}

// Every label gives each questionnaire a name that a file system takes as a bare name in the
// current folder, and no two labels give the same name.
TEST(ParticipantFiles, EveryLabelGivesValidDistinctBareNames) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::vector<std::string_view> names{"Сводка результатов.pdf", "Сводка результатов.csv"};
    for (const Questionnaire* q : kQuestionnaires)
        names.insert(names.begin(), q->resultFile);

    for (std::string_view name : names) {
        const std::size_t dot = name.rfind('.');
        std::set<std::string> seen{std::string(name)};
        for (const std::string& label : Labels()) {
            SCOPED_TRACE(label);
            const std::string file = LabelledFileName(name, label);
            EXPECT_LE(file.size(), kMaxFileNameBytes);
            EXPECT_TRUE(ValidUtf8(file));
            EXPECT_EQ(file.find('/'), std::string::npos);
            EXPECT_EQ(file.find('\0'), std::string::npos);
            // Also what vfat and exFAT refuse, and no character turning the text around.
            EXPECT_EQ(file.find_first_of("\\:*?\"<>|\t\n"), std::string::npos);
            EXPECT_EQ(file.find("\xE2\x80\xAE"), std::string::npos);
            EXPECT_TRUE(file.starts_with(name.substr(0, dot)));
            EXPECT_TRUE(file.ends_with(name.substr(dot)));
            EXPECT_TRUE(seen.insert(file).second) << file;

            // Made under that name in the folder, the file is a new one of the folder.
            const std::filesystem::path path = folder.path() / PathOf(file);
            EXPECT_FALSE(std::filesystem::exists(path)) << file;
            std::ofstream made(path);
            EXPECT_TRUE(made.good()) << file;
        }
    }
    std::size_t created = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_TRUE(entry.is_regular_file());
        ++created;
    }
    EXPECT_EQ(created, names.size() * Labels().size());
}

TEST(ParticipantFiles, ALongLabelIsCutAtACharacterAndMarked) {
    const std::string label = Repeat("Я", 127) + "1";
    const std::string file = LabelledFileName("Сводка результатов.pdf", label);
    EXPECT_LE(file.size(), kMaxFileNameBytes);
    EXPECT_NE(file.find("…~"), std::string::npos);
    EXPECT_TRUE(file.starts_with("Сводка результатов — ЯЯЯ"));
    // The same label gives the same name each time.
    EXPECT_EQ(LabelledFileName("Сводка результатов.pdf", label), file);
}

TEST(ParticipantFiles, FileSafeLabelKeepsWhatEveryFileSystemTakes) {
    EXPECT_EQ(FileSafeLabel("Ёжиков Ё. «9 А» (2025) — №7 😀"), "Ёжиков Ё. «9 А» (2025) — №7 😀");
    EXPECT_EQ(FileSafeLabel("a/b\\c"), "a_b_c");
    EXPECT_EQ(FileSafeLabel("\xC0\xAF"), "__"); // an overlong slash is no slash
}

} // namespace
