// The one screen of the "Перекрёсток" questionnaires: pages of statements rated "0" to "5", the
// completeness check, and the result table. Each questionnaire is this screen over its own data.
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/Questionnaires.h"
#include "core/RatingModel.h"
#include "rating/RatingLayout.h"
#include "ui/Screen.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RatingOption;
class ResultGrid;
class RefusalNotice;

// The controls of a rating screen's Qt Designer form (UnitN.ui), set up on its client area.
struct RatingForm {
    QLabel* heading = nullptr;                // Label1
    QLabel* questionLine = nullptr;           // Label2, where the questionnaire has one
    QPlainTextEdit* instruction = nullptr;    // Memo1
    QPlainTextEdit* interpretation = nullptr; // Memo2
    QPushButton* returnButton = nullptr;      // Button1
    QPushButton* saveButton = nullptr;        // BitBtn1
};
using RatingFormSetup = RatingForm (*)(QWidget* client);

// Sets up the form class that uic made from a screen's UnitN.ui.
template <class FormClass> RatingForm SetUpRatingForm(QWidget* client) {
    FormClass form;
    form.setupUi(client);
    RatingForm controls{form.Label1, nullptr, form.Memo1, form.Memo2, form.Button1, form.BitBtn1};
    if constexpr (requires { form.Label2; })
        controls.questionLine = form.Label2;
    return controls;
}

// What the rating room holds of one questionnaire's screen: its form and its layout.
struct RatingDesign {
    RatingFormSetup setUpForm; // sets up the form, before the pages are built
    RatingLayout layout;
};

class RatingScreen : public Screen {
    Q_OBJECT
public:
    // `row`: the questionnaire's row of the program's table (its screen and result file);
    // `design`: its form and layout, kept for the screen's life.
    RatingScreen(QWidget* mainScreen, const Questionnaire& row,
                 const RatingQuestionnaire& questionnaire, const RatingDesign& design);

    // The notice shown for an incomplete page, reached when it is first shown.
    void setRefusalNotice(std::function<RefusalNotice*()> notice) { refusal_ = std::move(notice); }
    void setRefusalNotice(RefusalNotice* notice) {
        setRefusalNotice([notice] { return notice; });
    }
    const RatingSheet& sheet() const { return sheet_; }
    Outcome outcome() const override;

    // The handlers: the page buttons share one, driven by the page number.
    void PageButtonClick(int page);
    void BitBtn1Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class RatingOption;
    // The parts of the construction: the form's controls and texts, the pages with their
    // statements and buttons, and the result table the result step fills.
    void takeForm(const RatingForm& form);
    void buildPages();
    QFrame* buildPanel(int page, const QStringList& statements);
    void buildStatement(QFrame* panel, int statement, int top, const QString& text);
    void buildPageButton(int page);
    void buildResultTable();
    // Digits 0 to 5 on a statement's options rate it and move to the next statement; false for
    // any other key.
    bool DigitKey(int statement, const QKeyEvent* key);
    void ResultStep();
    // "Страница k из N", and on opening the first page the instruction before it.
    QString pageWords(int page) const;
    QString openingWords() const;
    QPushButton* pageButton(int page) const;
    QButtonGroup* options(int statement) const;

    RatingSheet sheet_;
    const RatingLayout* layout_;
    std::function<RefusalNotice*()> refusal_;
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
