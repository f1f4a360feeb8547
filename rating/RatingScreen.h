// The one screen of the "Перекрёсток" questionnaires: pages of statements rated "0" to "5", the
// completeness check, and the result table. Each questionnaire is this screen over its own data.
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/Questionnaires.h"
#include "core/RatingModel.h"
#include "output/QuestionnaireScreen.h"
#include "rating/RatingLayout.h"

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

// A rating screen's two Qt Designer forms, both set up on its client area: the pages view
// (NameScreen.ui) first, the result view (NameResult.ui) once the pages and the result table are
// built, so that its controls come after them for the keyboard and for a screen reader.
struct RatingPagesForm {
    QLabel* heading = nullptr;             // Label1
    QLabel* questionLine = nullptr;        // Label2, where the questionnaire has one
    QPlainTextEdit* instruction = nullptr; // Memo1
    QPushButton* returnButton = nullptr;   // Button1
};
struct RatingResultForm {
    QPlainTextEdit* interpretation = nullptr; // Memo2
    QPushButton* saveButton = nullptr;        // BitBtn1
};

// Set up the form classes that uic made from the two forms.
template <class FormClass> RatingPagesForm SetUpPagesForm(QWidget* client) {
    FormClass form;
    form.setupUi(client);
    RatingPagesForm controls{form.Label1, nullptr, form.Memo1, form.Button1};
    if constexpr (requires { form.Label2; })
        controls.questionLine = form.Label2;
    return controls;
}
template <class FormClass> RatingResultForm SetUpResultForm(QWidget* client) {
    FormClass form;
    form.setupUi(client);
    return RatingResultForm{form.Memo2, form.BitBtn1};
}

// What the rating room holds of one questionnaire's screen: its two forms and the layout of what
// it builds in code.
struct RatingDesign {
    RatingPagesForm (*setUpPages)(QWidget* client);
    RatingResultForm (*setUpResult)(QWidget* client);
    RatingLayout layout;
};

class RatingScreen : public QuestionnaireScreen {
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
    const RatingDesign& design() const { return *design_; }
    Outcome outcome() const override;

    // The handlers: the page buttons share one, driven by the page number.
    void PageButtonClick(int page);
    void BitBtn1Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class RatingOption;
    // The parts of the construction, in the order of the screen: the pages view's form, the pages
    // with their statements and buttons, the result table the result step fills, and the result
    // view's form.
    void takePagesForm(const RatingPagesForm& form);
    void takeResultForm(const RatingResultForm& form);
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
    const RatingDesign* design_;
    const RatingLayout* layout_; // the design's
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
