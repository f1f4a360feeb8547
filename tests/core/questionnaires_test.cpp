// The table of questionnaires the main menu, the screen set and the result pictures are built
// from: rows that can stand side by side.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "core/Questionnaires.h"

namespace {

TEST(Questionnaires, RowsNameDistinctScreensButtonsAndFiles) {
    std::set<std::string_view> screens, startButtons, files;
    for (const Questionnaire* q : kQuestionnaires) {
        SCOPED_TRACE(std::string(q->screen));
        EXPECT_TRUE(screens.insert(q->screen).second);
        EXPECT_TRUE(startButtons.insert(q->entry.startButton).second);
        EXPECT_TRUE(files.insert(q->resultFile).second);
        EXPECT_FALSE(q->saveButton.empty());
        // A bare name: the picture goes to the current directory.
        EXPECT_EQ(q->resultFile.find('/'), std::string_view::npos);
        // The file's extension says what the picture is.
        const std::string_view extension =
            q->resultKind == SnapshotKind::ClientArea ? ".bmp" : ".jpg";
        EXPECT_TRUE(q->resultFile.ends_with(extension));
    }
}

TEST(Questionnaires, MenuEntriesGoDownTheScreenWithoutOverlapping) {
    for (size_t i = 1; i < kQuestionnaires.size(); ++i) {
        const MenuEntry& above = kQuestionnaires[i - 1]->entry;
        const MenuEntry& below = kQuestionnaires[i]->entry;
        SCOPED_TRACE(std::string(below.title));
        EXPECT_GE(below.top, above.top + above.startButtonHeight);
    }
}

} // namespace
