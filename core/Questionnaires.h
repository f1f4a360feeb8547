// The six questionnaires as the program offers them: what each one is, how the main menu names
// and describes it, and the picture file its result view saves. This is the half of the program's
// table of questionnaires that holds no toolkit and no layout; app/ScreenTable.h pairs each row
// with its screen and its place on the main screen. The main menu, the screen set, the result
// pictures and the summary are all built from the two halves.
#pragma once

#include <array>
#include <string_view>

// Which picture "Сохранить результат" writes.
enum class SnapshotKind {
    ClientArea, // the screen's client area as drawn, a BMP file
    WholeScreen // the whole primary screen, a JPEG file
};

// How a questionnaire asks: statements rated on pages, pairs of values to choose between, or
// deeds to choose now or later.
enum class QuestionnaireKind { Rating, ValuePairs, Deeds };

struct Questionnaire {
    QuestionnaireKind kind;
    // Its entry in the main menu: the title, and the line that describes it (one line, or two
    // split by '\n').
    std::string_view title;
    std::string_view description;
    bool resetsValueTallies;     // its "Начать" sets the fifteen value tallies to 10 first
    std::string_view resultFile; // a bare name: the file goes to the current directory
    SnapshotKind resultKind;
    // The texts its page of the summary of results takes: the result view's note, and a line of
    // example occupations or paths per row where it has them (empty: none).
    std::string_view noteText;
    std::string_view examplesText;
};

inline constexpr Questionnaire kNowAndLater{
    QuestionnaireKind::Deeds,
    "Опросник-шутка «Сейчас и потом» (30 вопросов)",
    "Помогает определить некоторые жизненные ценности и приоритеты",
    false,
    "Результаты Опросник-шутка «Сейчас и потом».bmp",
    SnapshotKind::ClientArea,
    "deeds/questions.txt",
    "",
};

inline constexpr Questionnaire kHowAreYou{
    QuestionnaireKind::ValuePairs,
    "Опросник-шутка «Как поживаешь?» (50 вопросов)",
    "Помогает определить приоритеты различных жизненных ценностей",
    true,
    "Результат Опросник-шутка «Как поживаешь».jpg",
    SnapshotKind::WholeScreen,
    "values/interpretation.txt",
    "",
};

inline constexpr Questionnaire kSpheresOfWork{
    QuestionnaireKind::Rating,
    "Опросник «Перекрёсток – сферы труда» (120 вопросов)",
    "Помогает определить привлекательные области трудовой деятельности",
    false,
    "Результат Опросник «Перекрёсток - сферы труда».bmp",
    SnapshotKind::ClientArea,
    "spheres/interpretation.txt",
    "spheres/examples.txt",
};

inline constexpr Questionnaire kMeansOfWork{
    QuestionnaireKind::Rating,
    "Опросник «Перекрёсток – средства труда» (30 вопросов)",
    "Помогает определить предпочитаемые средства труда ",
    false,
    "Результат «Перекрёсток – средства труда».bmp",
    SnapshotKind::ClientArea,
    "means/interpretation.txt",
    "means/examples.txt",
};

inline constexpr Questionnaire kLevelsOfEducation{
    QuestionnaireKind::Rating,
    "Опросник «Перекрёсток – уровни образования» (30 вопросов)",
    "Помогает определить уровень профессионального образования",
    false,
    "Результат «Перекресток – уровни профессионального образования».bmp",
    SnapshotKind::ClientArea,
    "education/interpretation.txt",
    "education/examples.txt",
};

inline constexpr Questionnaire kIndependenceAtWork{
    QuestionnaireKind::Rating,
    "Опросник «Перекрёсток – самостоятельность в труде» (42 вопроса)",
    "Помогает определить уровень самостоятельности, инициативности\nв трудовой деятельности",
    false,
    "Результат «Перекресток – уровни самостоятельности в труде».bmp",
    SnapshotKind::ClientArea,
    "independence/interpretation.txt",
    "independence/examples.txt",
};

// The main menu's entries, top to bottom.
inline constexpr std::array kQuestionnaires{
    &kNowAndLater, &kHowAreYou,         &kSpheresOfWork,
    &kMeansOfWork, &kLevelsOfEducation, &kIndependenceAtWork,
};
