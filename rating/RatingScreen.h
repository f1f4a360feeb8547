// The one screen of the "Перекрёсток" questionnaires: pages of statements rated "0" to "5", the
// completeness check, and the result table. Each questionnaire is this screen over its own data.
#pragma once

#include <QPointer>
#include <vector>

#include "app/Questionnaires.h"
#include "app/Screen.h"
#include "rating/RatingModel.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QKeyEvent;
class RatingOption;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ResultGrid;
class TForm10;

class RatingScreen : public Screen {
    Q_OBJECT
public:
    // `row`: the questionnaire's row of the program's table (its screen and result file).
    RatingScreen(QWidget* mainScreen, const Questionnaire& row,
                 const RatingQuestionnaire& questionnaire);

    void setRefusalNotice(TForm10* notice) { refusal_ = notice; }
    const RatingSheet& sheet() const { return sheet_; }

    // The handlers: the page buttons share one, driven by the page number.
    void PageButtonClick(int page);
    void BitBtn1Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class RatingOption;
    // Digits 0 to 5 on a statement's options rate it and move to the next statement; false for
    // any other key.
    bool DigitKey(int statement, const QKeyEvent* key);
    void ResultStep();
    QPushButton* pageButton(int page) const;
    // The page's first statement without a rating, or 0.
    int FirstUnrated(int page) const;

    RatingSheet sheet_;
    TForm10* refusal_ = nullptr;
    QLabel* Label1;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    std::vector<QFrame*> panels_;
    std::vector<QButtonGroup*> groups_; // one per statement
    std::vector<QPointer<QPushButton>> pageButtons_;
    ResultGrid* StringGrid1;
    QPushButton* saveButton_;   // BitBtn1
    QPushButton* returnButton_; // Button1
};
