// The six questionnaires as the program offers them: each one's entry in the main menu, its
// screen, and the picture file its result view saves. The main menu, the screen set, the result
// pictures and printing are all built from this one table; a new questionnaire is a row here, its
// data and its texts, and the screen that shows it.
#pragma once

#include <array>
#include <string_view>

// Which picture "Сохранить результат" writes.
enum class SnapshotKind {
    ClientArea, // the screen's client area as drawn, a BMP file
    WholeScreen // the whole primary screen, a JPEG file
};

// A questionnaire's entry in the main menu: its title, the line that describes it, and
// "Начать" level with the title at the right.
struct MenuEntry {
    int top; // of the title and of "Начать", in the main screen's client area
    std::string_view title;
    std::string_view description; // one line, or two split by '\n'
    std::string_view startButton; // the object name of its "Начать"
    int startButtonHeight;
};

struct Questionnaire {
    std::string_view screen; // the object name of the screen that shows it, "TForm5"
    MenuEntry entry;
    bool resetsValueTallies;     // its "Начать" sets the fifteen value tallies to 10 first
    std::string_view saveButton; // the object name of its "Сохранить результат"
    std::string_view resultFile; // a bare name: the file goes to the current directory
    SnapshotKind resultKind;
    // The texts its page of the summary of results takes: the result view's note, and a line of
    // example occupations or paths per row where it has them (empty: none).
    std::string_view noteText;
    std::string_view examplesText;
};

inline constexpr Questionnaire kNowAndLater{
    "TForm5",
    {269, "Опросник-шутка «Сейчас и потом» (30 вопросов)",
     "Помогает определить некоторые жизненные ценности и приоритеты", "Button4", 48},
    false,
    "BitBtn2",
    "Результаты Опросник-шутка «Сейчас и потом».bmp",
    SnapshotKind::ClientArea,
    "deeds/questions.txt",
    "",
};

inline constexpr Questionnaire kHowAreYou{
    "TForm2",
    {346, "Опросник-шутка «Как поживаешь?» (50 вопросов)",
     "Помогает определить приоритеты различных жизненных ценностей", "Button1", 48},
    true,
    "BitBtn91",
    "Результат Опросник-шутка «Как поживаешь».jpg",
    SnapshotKind::WholeScreen,
    "values/interpretation.txt",
    "",
};

inline constexpr Questionnaire kSpheresOfWork{
    "TForm3",
    {427, "Опросник «Перекрёсток – сферы труда» (120 вопросов)",
     "Помогает определить привлекательные области трудовой деятельности", "Button2", 45},
    false,
    "BitBtn1",
    "Результат Опросник «Перекрёсток - сферы труда».bmp",
    SnapshotKind::ClientArea,
    "spheres/interpretation.txt",
    "spheres/examples.txt",
};

inline constexpr Questionnaire kMeansOfWork{
    "TForm4",
    {507, "Опросник «Перекрёсток – средства труда» (30 вопросов)",
     "Помогает определить предпочитаемые средства труда ", "Button3", 48},
    false,
    "BitBtn1",
    "Результат «Перекрёсток – средства труда».bmp",
    SnapshotKind::ClientArea,
    "means/interpretation.txt",
    "means/examples.txt",
};

inline constexpr Questionnaire kLevelsOfEducation{
    "TForm6",
    {593, "Опросник «Перекрёсток – уровни образования» (30 вопросов)",
     "Помогает определить уровень профессионального образования", "Button5", 48},
    false,
    "BitBtn1",
    "Результат «Перекресток – уровни профессионального образования».bmp",
    SnapshotKind::ClientArea,
    "education/interpretation.txt",
    "education/examples.txt",
};

inline constexpr Questionnaire kIndependenceAtWork{
    "TForm8",
    {674, "Опросник «Перекрёсток – самостоятельность в труде» (42 вопроса)",
     "Помогает определить уровень самостоятельности, инициативности\nв трудовой деятельности",
     "Button6", 48},
    false,
    "BitBtn1",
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
