#include "rating/RatingScreen.h"

#include <QButtonGroup>
#include <QCommandLinkButton>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include "output/Snapshot.h"
#include "rating/RefusalNotice.h"
#include "ui/Announce.h"
#include "ui/Content.h"
#include "ui/Forms.h"
#include "ui/Pictures.h"
#include "ui/ResultGrid.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace {

constexpr int kRowPitch = 56;
constexpr int kFirstRowTop = 11;
constexpr int kOptionsLeft = 774;
constexpr QSize kOptionsSize{297, 40};
constexpr int kTextLeft = 16;
constexpr int kOptionsInset = 8; // left of the first option
constexpr int kOptionWidth = (kOptionsSize.width() - kOptionsInset - 4) / 6; // each of six
constexpr int kShortGridRow = 4; // one row of the result table is a pixel lower than the rest

// A text of the questionnaire's own folder of content.
QString ContentPath(const RatingQuestionnaire& q, const char* name) {
    return Text(q.contentFolder) + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

// One of a statement's six options: it knows its statement and takes the digit keys itself. It
// is a plain QRadioButton to Qt (no meta-object of its own), so that screen readers and Qt's
// accessibility find it at once, as they find the radio buttons they know.
class RatingOption : public QRadioButton {
public:
    RatingOption(RatingScreen* screen, int statement, int option, QWidget* box)
        : QRadioButton(QString::number(option), box), screen_(screen), statement_(statement) {
        // Others read the statement from the option, as from any control.
        setProperty("statement", statement);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!screen_->DigitKey(statement_, event))
            QRadioButton::keyPressEvent(event);
    }

private:
    RatingScreen* screen_;
    int statement_;
};

RatingScreen::RatingScreen(QWidget* mainScreen, const Questionnaire& row,
                           const RatingQuestionnaire& questionnaire, const RatingDesign& design)
    : QuestionnaireScreen(mainScreen, row, QString(), QSize(), mainScreen), sheet_(questionnaire),
      design_(&design), layout_(&design.layout) {
    takePagesForm(design.setUpPages(client()));
    buildPages();
    MoveBehindCodeControls({returnButton_});
    buildResultTable();
    takeResultForm(design.setUpResult(client()));
    // Keyboard order follows the screen from top to bottom.
    setTabOrder(Memo1, panels_.front());
}

void RatingScreen::takePagesForm(const RatingPagesForm& form) {
    UseTypeFace(client());
    adoptForm();
    const RatingQuestionnaire& q = sheet_.questionnaire();
    // The window titles "Form4" and "Form6" mean nothing read aloud; the heading says what it is.
    setAccessibleName(Text(q.heading));
    setBackground(DrawBackground, layout_->backgroundOffset);

    Label1 = form.heading;
    Label2 = form.questionLine;
    Memo1 = form.instruction;
    // The form shows the text too, for Qt Designer; the program's is the content's.
    Memo1->setPlainText(ContentText(ContentPath(q, "instruction.txt")));
    returnButton_ = form.returnButton;
    connect(returnButton_, &QPushButton::clicked, this, &RatingScreen::Button1Click);
}

void RatingScreen::takeResultForm(const RatingResultForm& form) {
    Memo2 = form.interpretation;
    saveButton_ = form.saveButton;
    UseTypeFace(Memo2);
    UseTypeFace(saveButton_);
    Memo2->setPlainText(ContentText(ContentPath(sheet_.questionnaire(), "interpretation.txt")));
    Memo2->hide(); // until the result
    setSaveButton(saveButton_);
    saveButton_->setIcon(QIcon(SaveGlyph()));
    saveButton_->hide(); // until the result
    connect(saveButton_, &QPushButton::clicked, this, &RatingScreen::BitBtn1Click);
}

void RatingScreen::buildPages() {
    const QStringList statements =
        ContentLines(ContentPath(sheet_.questionnaire(), "statements.txt"));
    for (int page = 1; page <= sheet_.questionnaire().pageCount(); ++page) {
        QFrame* panel = buildPanel(page, statements);
        panels_.push_back(panel);
        buildPageButton(page);
    }
}

QFrame* RatingScreen::buildPanel(int page, const QStringList& statements) {
    QFrame* panel = MakePanel(client(), QStringLiteral("Panel%1").arg(page),
                              layout_->pages.at(static_cast<size_t>(page - 1)), 5, true);
    panel->setVisible(page == 1);
    // The statements take their type from the panel, set once before they are made.
    panel->setFont(TypeFace(19));
    const RatingPage& p = sheet_.questionnaire().page(page);
    for (int i = 0; i < p.count; ++i) {
        const int top = (i == 10 && layout_->eleventhRowTop) ? layout_->eleventhRowTop
                                                             : kFirstRowTop + kRowPitch * i;
        buildStatement(panel, p.first + i, top, statements.value(p.first + i - 1));
    }
    return panel;
}

void RatingScreen::buildStatement(QFrame* panel, int n, int top, const QString& text) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QStringLiteral("Label%1").arg(n + 2));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // The row's full height, centred on the option box: one or two lines sit level with it, and
    // nothing has to be measured while the screen is built.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(kTextLeft, top + kOptionsSize.height() / 2 - kRowPitch / 2,
                       kOptionsLeft - kTextLeft - 8, kRowPitch);

    auto* box = new QGroupBox(panel);
    box->setObjectName(QStringLiteral("RadioGroup%1").arg(n));
    box->setGeometry(QRect(QPoint(kOptionsLeft, top), kOptionsSize));
    box->setAccessibleName(text);
    // The text labels its options; a reader then does not read it again as loose text of the
    // window each time the window comes back.
    label->setBuddy(box);
    box->setFont(TypeFace(15)); // the six options take it from their box
    auto* group = new QButtonGroup(box);
    group->setObjectName(QStringLiteral("Options%1").arg(n));
    for (int option = 0; option <= 5; ++option) {
        auto* radio = new RatingOption(this, n, option, box);
        group->addButton(radio, option);
        // Six equal columns, placed from the table rather than by a layout per row.
        radio->setGeometry(kOptionsInset + option * kOptionWidth, 0, kOptionWidth,
                           kOptionsSize.height());
    }
    groups_.push_back(group);
    // A screen reader chooses an option by toggling it, without a click.
    connect(group, &QButtonGroup::idToggled, this, [this, n](int option, bool checked) {
        if (checked)
            sheet_.SetRating(n, option);
    });
}

void RatingScreen::buildPageButton(int page) {
    const RatingLayout& l = *layout_;
    const int width = l.pageButtonWidths.empty()
                          ? l.pageButton.width()
                          : l.pageButtonWidths.at(static_cast<size_t>(page - 1));
    QCommandLinkButton* button =
        MakeCommandLink(client(), QStringLiteral("Button%1").arg(page + 1),
                        Text(sheet_.questionnaire().page(page).caption),
                        QRect(l.pageButton.topLeft(), QSize(width, l.pageButton.height())),
                        l.pageButtonFontPx.at(static_cast<size_t>(page - 1)));
    button->setVisible(page == 1);
    connect(button, &QPushButton::clicked, this, [this, page] { PageButtonClick(page); });
    pageButtons_.emplace_back(button);
}

void RatingScreen::buildResultTable() {
    const int rows = static_cast<int>(sheet_.questionnaire().scales.size()) + 1;
    StringGrid1 = new ResultGrid(client(), QStringLiteral("StringGrid1"),
                                 ResultGridLayout{layout_->grid, rows, layout_->gridColumnWidth,
                                                  layout_->gridColumnWidth, 30,
                                                  kShortGridRow < rows ? kShortGridRow : -1});
}

bool RatingScreen::DigitKey(int n, const QKeyEvent* key) {
    const int option = key->key() - Qt::Key_0;
    if (option < 0 || option > 5 || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    // A digit chooses that rating and moves on to the next statement of the page, and after the
    // last one to the page's button.
    QButtonGroup* group = options(n);
    group->button(option)->setChecked(true);
    // The chosen option takes the focus first: Tab comes back to it, not to the option that
    // last had the focus in the group.
    group->button(option)->setFocus(Qt::TabFocusReason);
    QWidget* target = group->button(option);
    if (const int after = sheet_.NextOnPage(n)) {
        QButtonGroup* next = options(after);
        target = next->checkedButton() ? next->checkedButton() : next->button(0);
    } else if (QPushButton* button = pageButton(sheet_.pageOf(n))) {
        target = button;
    }
    // Said before the focus moves on: a reader says it first, then the next statement (a focus
    // gone by the time the reader comes to it is not read), and a change of focus does not cut it
    // short.
    Announce(this, QStringLiteral("Утверждение %1: оценка %2").arg(n).arg(option));
    target->setFocus(Qt::TabFocusReason);
    return true;
}

QString RatingScreen::pageWords(int page) const {
    return QStringLiteral("Страница %1 из %2").arg(page).arg(sheet_.questionnaire().pageCount());
}

QString RatingScreen::openingWords() const {
    const int page = sheet_.currentPage();
    if (page != 1)
        return pageWords(page);
    // The box is named by the word its text begins with, and the reader has just said it.
    QString instruction = Memo1->toPlainText().simplified();
    const QString word = Memo1->accessibleName() + QLatin1Char(':');
    if (instruction.startsWith(word))
        instruction = instruction.mid(word.size()).trimmed();
    static const QRegularExpression ended(QStringLiteral("[.!?…]$"));
    if (!instruction.isEmpty() && !ended.match(instruction).hasMatch())
        instruction += QLatin1Char('.');
    return instruction.isEmpty() ? pageWords(page)
                                 : instruction + QLatin1Char(' ') + pageWords(page);
}

QPushButton* RatingScreen::pageButton(int page) const {
    return pageButtons_.at(static_cast<size_t>(page - 1));
}

QButtonGroup* RatingScreen::options(int statement) const {
    return groups_.at(static_cast<size_t>(statement - 1));
}

void RatingScreen::PageButtonClick(int page) {
    if (page != sheet_.currentPage() || sheet_.resultShown())
        return;
    switch (sheet_.LeavePage()) {
    case LeaveOutcome::Refused:
        if (RefusalNotice* notice = refusal_ ? refusal_() : nullptr)
            notice->ShowRefusal();
        // Back from the notice, the keyboard is where the page needs an answer.
        if (const int n = sheet_.FirstUnrated(page))
            options(n)->button(0)->setFocus(Qt::OtherFocusReason);
        return;
    case LeaveOutcome::NextPage: {
        panels_[static_cast<size_t>(page - 1)]->hide();
        panels_[static_cast<size_t>(page)]->show();
        pageButton(page + 1)->show();
        // Said before the new page's first statement takes the focus, and heard before it.
        Announce(this, pageWords(page + 1));
        // The keyboard goes on with the new page's first statement.
        options(sheet_.questionnaire().page(page + 1).first)->button(0)->setFocus();
        // The finished button goes for good, once its own press has been handled.
        RemoveForGood(pageButton(page));
        return;
    }
    case LeaveOutcome::ResultShown:
        ResultStep();
        return;
    }
}

void RatingScreen::ResultStep() {
    const RatingQuestionnaire& q = sheet_.questionnaire();
    panels_.back()->hide();
    StringGrid1->show();
    if (Label2)
        Label2->hide();
    Memo1->hide();
    Memo2->show();

    const RatingLayout& l = *layout_;
    if (l.resultReturnButton)
        returnButton_->move(*l.resultReturnButton);
    if (l.resultMaximumOuterHeight)
        setOuterHeightLimits(l.resultMaximumOuterHeight, l.resultMinimumOuterHeight);

    saveButton_->show();
    Label1->setText(Text(q.resultHeading));
    Label1->adjustSize();
    StringGrid1->setAccessibleName(Label1->text());
    setAccessibleName(Label1->text());

    StringGrid1->setCell(0, 0, Text(q.headerCell));
    for (size_t i = 0; i < q.scales.size(); ++i)
        StringGrid1->setCell(static_cast<int>(i) + 1, 0, Text(q.scales[i].label));
    StringGrid1->setCell(0, 1, Text(q.scoreHeader));
    for (int row = 1; row <= static_cast<int>(q.scales.size()); ++row)
        StringGrid1->setCell(row, 1, Text(ScoreText(sheet_.ScaleScore(row))));

    RemoveForGood(pageButton(q.pageCount()));
    // With the page button gone, Enter belongs to "Сохранить результат".
    saveButton_->setFocus();
    AnnounceResult(saveButton_, Label1->text());
}

void RatingScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Opening the pages: the instruction on the first page and the page reached, once the window
    // is active and its focus told (a box of text is read by its line, not the whole of it).
    if (!sheet_.resultShown())
        AnnounceOnceActive(this, openingWords());
    // A result reached while the screen was hidden, or shown again on a later opening, starts
    // with the focus on "Сохранить результат", as the result step leaves it: a focus given to a
    // hidden window is not kept.
    if (sheet_.resultShown() && saveButton_->isVisible())
        saveButton_->setFocus();
}

Outcome RatingScreen::outcome() const {
    Outcome outcome;
    const RatingQuestionnaire& q = sheet_.questionnaire();
    if (sheet_.resultShown()) {
        outcome.progress = Progress::Finished;
        outcome.header = std::string(q.headerCell);
        for (int row = 1; row <= static_cast<int>(q.scales.size()); ++row)
            outcome.scores.push_back({std::string(q.scales[static_cast<size_t>(row - 1)].label),
                                      sheet_.ScaleScore(row)});
        return outcome;
    }
    for (int n = 1; n <= q.statementCount; ++n) {
        if (sheet_.rating(n)) {
            outcome.progress = Progress::Started;
            break;
        }
    }
    return outcome;
}

void RatingScreen::BitBtn1Click() {
    saveResultAndClose();
}

void RatingScreen::Button1Click() {
    reject();
}
