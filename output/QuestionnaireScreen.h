// The screen of a questionnaire of the table, standing on the screen base: its result view saves
// its picture and prints its page of the summary of results.
#pragma once

#include "ui/Screen.h"

class QuestionnaireScreen : public Screen {
    Q_OBJECT
public:
    // Named after the questionnaire's row; Ctrl+P and the context menu's «Печать…» print the
    // result view while it is shown.
    QuestionnaireScreen(QWidget* parent, const Questionnaire& questionnaire, const QString& title,
                        QSize clientSize, QWidget* mainScreen);

protected:
    // "Сохранить результат": writes the picture of the result view under the questionnaire's file
    // (a failure in the error box, a success told to a screen reader) and closes the screen with
    // the modal result "yes".
    void saveResultAndClose();
};

// Asks where and how to print, then prints the page of the summary of results that holds the
// result `screen` shows now. A failure is reported in the error box; the screen stays as it was
// either way.
void PrintResult(QWidget* screen, const Questionnaire& questionnaire);
