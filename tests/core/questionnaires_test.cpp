// The table of questionnaires the main menu, the screen set, the result pictures and the summary
// are built from: rows that can stand side by side.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "core/Questionnaires.h"

namespace {

TEST(Questionnaires, RowsNameDistinctTitlesAndFiles) {
    std::set<std::string_view> titles, files;
    for (const Questionnaire* q : kQuestionnaires) {
        SCOPED_TRACE(std::string(q->title));
        EXPECT_TRUE(titles.insert(q->title).second);
        EXPECT_TRUE(files.insert(q->resultFile).second);
        EXPECT_FALSE(q->description.empty());
        // A bare name: the picture goes to the current directory.
        EXPECT_EQ(q->resultFile.find('/'), std::string_view::npos);
        // The file's extension says what the picture is.
        const std::string_view extension =
            q->resultKind == SnapshotKind::ClientArea ? ".bmp" : ".jpg";
        EXPECT_TRUE(q->resultFile.ends_with(extension));
    }
}

} // namespace
