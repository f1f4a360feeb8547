// How far a participant has come with one questionnaire, and its result as the result view shows
// it: the rows of its table, or the deeds of «Сейчас и потом».
#pragma once

#include <string>
#include <vector>

enum class Progress { NotStarted, Started, Finished };

struct ScoreLine {
    std::string label; // the row's label as the result table writes it
    int score = 0;
};

struct DeedLine {
    std::string label; // the deed as its result row reads, on one line
    int chosen = 0;    // out of the times it was offered
    bool realised = false;
};

struct Outcome {
    Progress progress = Progress::NotStarted;
    std::string header;            // what the rows are, as the result table's corner says it
    std::vector<ScoreLine> scores; // once finished, in the order of the result view
    std::vector<DeedLine> deeds; // «Сейчас и потом» only: now deeds, then later deeds
};
