#include "deeds/DeedsScreen.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "deeds/DeedCard.h"
#include "deeds/Gauge.h"
#include "output/Snapshot.h"
#include "ui/Announce.h"
#include "ui/Content.h"
#include "ui/Forms.h"
#include "ui/Pictures.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui_DeedsResult.h"
#include "ui_DeedsScreen.h"

namespace {

constexpr FontSpec kResultFont{19, true, false};

// The two slots of the cards, and the cards that differ from the slot's usual size.
constexpr QSize kCardSize{233, 107};
constexpr QPoint kLeftSlot{104, 472};
constexpr QPoint kRightSlot{478, 472};
struct CardException {
    int card;
    QRect place;
};
constexpr CardException kCardExceptions[] = {
    {1, QRect(104, 472, 233, 105)},
    {2, QRect(478, 472, 233, 105)},
    {11, QRect(89, 472, 265, 107)},
};

QRect CardPlace(int deed) {
    for (const CardException& e : kCardExceptions) {
        if (e.card == CardNumber(deed))
            return e.place;
    }
    return QRect(DeedAt(deed).side == DeedSide::Now ? kLeftSlot : kRightSlot, kCardSize);
}

// The rows of the result panels, one per deed: places inside the panel.
constexpr int kRowLabelX = 16;
constexpr int kRowGaugeX = 488;
constexpr int kFirstRowY = 20;
constexpr int kRowPitch = 40;
struct RowException {
    int deed;
    int labelX;
    int labelY;
    int label2Y; // the second line of a two-line label
    int gaugeY;
};
constexpr RowException kRowExceptions[] = {
    {NowDeed(10), kRowLabelX, 380, 402, 388},
    {LaterDeed(3), 17, 100, 0, 100},
};

RowException RowPlace(int deed) {
    for (const RowException& e : kRowExceptions) {
        if (e.deed == deed)
            return e;
    }
    const int y = kFirstRowY + kRowPitch * (deed % kDeedsPerSide);
    return RowException{deed, kRowLabelX, y, 0, y};
}

// A deed's label in one line, as a screen reader and the summary give it.
QString WholeLabel(const Deed& deed) {
    QString label = Text(deed.label).trimmed();
    if (!deed.label2.empty())
        label += QLatin1Char(' ') + Text(deed.label2).trimmed();
    return label;
}

struct Footnote {
    const char* text;
    QPoint at;
};
struct ResultSide {
    const char* panel;
    Footnote notes[2];
};
const ResultSide kResultSides[] = {
    {"Panel21",
     {{"Состоявшимися (реализованными) делами ", {69, 443}},
      {"считаются выбранные хотя бы один раз", {80, 468}}}},
    {"Panel22",
     {{"Состоявшимися (реализованными) делами ", {69, 438}},
      {"считаются выбранные ровно три раза", {89, 463}}}},
};

} // namespace

DeedsScreen::DeedsScreen(QWidget* mainScreen)
    : QuestionnaireScreen(mainScreen, kNowAndLater, QString(), QSize(), mainScreen) {
    Ui::DeedsScreen form;
    form.setupUi(client());
    // The result view has a form of its own. Its own controls stay, hidden until the result; its
    // heading and its return button stand in for those of the pairs view and go at once, leaving
    // their places.
    Ui::DeedsResult result;
    const QSize resultSize = SetUpAnotherView(result, client());
    resultView_ = {resultSize, result.Label2->pos(), result.Label2->text(), result.BitBtn1->pos()};
    delete result.Label2;
    delete result.BitBtn1;
    Panel21 = result.Panel21;
    Panel22 = result.Panel22;
    Label68 = result.Label68;
    Label69 = result.Label69;
    Memo2 = result.Memo2;
    UseTypeFace(client());
    adoptForm();
    setBackground(DrawBackground, QPoint(-536, -14));
    Label1 = form.Label1;
    Label2 = form.Label2;
    Label3 = form.Label3;
    Label4 = form.Label4;
    Label17 = form.Label17;
    Memo1 = form.Memo1;
    Memo1->setPlainText(ContentText(QStringLiteral("deeds/instruction.txt")));
    Memo2->setPlainText(ContentText(QStringLiteral("deeds/questions.txt")));
    ProgressBar1 = form.ProgressBar1;
    CountInWords(ProgressBar1, kDeedPairCount);
    saveButton_ = result.BitBtn2;
    setSaveButton(saveButton_);
    saveButton_->setIcon(QIcon(SaveGlyph()));
    connect(saveButton_, &QPushButton::clicked, this, &DeedsScreen::BitBtn2Click);
    returnButton_ = form.BitBtn1;
    connect(returnButton_, &QPushButton::clicked, this, &DeedsScreen::BitBtn1Click);
    resultControls_ = {Panel21, Panel22, Label68, Label69, Memo2, saveButton_};
    for (QWidget* control : resultControls_)
        control->hide(); // until the result

    // Made in deed order, now deeds first, so that Tab reaches the left card before the right.
    for (int deed = 0; deed < kDeedCount; ++deed) {
        const Deed& d = DeedAt(deed);
        auto* card = new DeedCard(client(), QStringLiteral("Panel%1").arg(CardNumber(deed)),
                                  CardPlace(deed), Text(d.line1), Text(d.line2));
        card->hide();
        card->setPressFilter(
            [this, side = d.side](quint64 timestamp) { return AdmitsPress(side, timestamp); });
        connect(card, &DeedCard::clicked, this,
                [this, deed](quint64 timestamp) { PanelClick(deed, timestamp); });
        cards_[static_cast<size_t>(deed)] = card;
    }

    // Each side's panel of bars, with the heading over it, which a screen reader hears as the
    // panel's name together with the footnote under it.
    const struct {
        DeedSide side;
        GaugePanel* panel;
        const QLabel* heading;
        const ResultSide& place;
    } sides[] = {{DeedSide::Now, Panel21, Label68, kResultSides[0]},
                 {DeedSide::Later, Panel22, Label69, kResultSides[1]}};
    for (const auto& side : sides) {
        for (int k = 1; k <= kDeedsPerSide; ++k) {
            const int deed = DeedOf(side.side, k);
            const Deed& d = DeedAt(deed);
            const RowException row = RowPlace(deed);
            const QString gaugeName = QStringLiteral("Gauge%1").arg(deed + 1);
            MakeLabel(side.panel, gaugeName + QStringLiteral("Label"), Text(d.label),
                      QPoint(row.labelX, row.labelY), kResultFont);
            if (!d.label2.empty())
                MakeLabel(side.panel, gaugeName + QStringLiteral("Label2"), Text(d.label2),
                          QPoint(row.labelX, row.label2Y), kResultFont);
            gauges_[static_cast<size_t>(deed)] =
                new Gauge(side.panel, gaugeName, QPoint(kRowGaugeX, row.gaugeY), WholeLabel(d),
                          kOffersPerDeed);
        }
        QString name = side.heading->text() + QLatin1Char('.');
        for (int line = 0; line < 2; ++line) {
            const Footnote& note = side.place.notes[line];
            MakeLabel(side.panel, Text(side.place.panel) + QStringLiteral("Note%1").arg(line + 1),
                      Text(note.text), note.at, kResultFont);
            name += QLatin1Char(' ') + Text(note.text).trimmed();
        }
        side.panel->setAccessibleName(name);
    }
    // The pairs view shows the cards between the question and the bar, the result view its
    // panels and notes after them.
    MoveBehindCodeControls(
        {ProgressBar1, Panel21, Panel22, Label68, Label69, Memo2, saveButton_, returnButton_});

    ShowPair();
}

void DeedsScreen::ShowPair() {
    const std::optional<DeedPair> pair = sheet_.PairOnShow();
    if (!pair)
        return;
    // As the value pairs do, each card tells which pair it belongs to and the deed it is set
    // against: the focus stays on one side, and the other is heard with it.
    const QString place =
        QStringLiteral("пара %1 из %2").arg(sheet_.ChoiceCount() + 1).arg(kDeedPairCount);
    DeedCard* now = cards_[static_cast<size_t>(pair->now)];
    DeedCard* later = cards_[static_cast<size_t>(pair->later)];
    const struct {
        DeedCard* card;
        const QLabel* side;
        const DeedCard* other;
        const QLabel* otherSide;
    } shown[] = {{now, Label17, later, Label4}, {later, Label4, now, Label17}};
    for (const auto& s : shown) {
        s.card->setAccessibleDescription(QStringLiteral("%1, %2; или %3: «%4»")
                                             .arg(s.side->text(), place,
                                                  s.otherSide->text().toLower(),
                                                  s.other->accessibleName()));
        s.card->show();
    }
}

bool DeedsScreen::AdmitsPress(DeedSide slot, quint64 timestamp) {
    // Only the press right after a choice can be the tail of its double click.
    const std::optional<LastClick> last = std::exchange(lastClick_, std::nullopt);
    if (!last || last->slot != slot || timestamp < last->timestamp)
        return true;
    return timestamp - last->timestamp >= static_cast<quint64>(QApplication::doubleClickInterval());
}

void DeedsScreen::PanelClick(int deed, quint64 timestamp) {
    const std::optional<DeedPair> pair = sheet_.PairOnShow();
    const ChoiceOutcome outcome = sheet_.Choose(deed);
    if (!pair || outcome == ChoiceOutcome::Refused)
        return;
    const DeedSide slot = DeedAt(deed).side;
    lastClick_ = timestamp ? std::optional<LastClick>(LastClick{slot, timestamp}) : std::nullopt;

    SetProgress(ProgressBar1, sheet_.ChoiceCount());
    cards_[static_cast<size_t>(pair->now)]->hide();
    cards_[static_cast<size_t>(pair->later)]->hide();
    if (outcome == ChoiceOutcome::Finished) {
        Result();
        return;
    }
    ShowPair();
    // The keyboard stays on the slot just chosen, now showing the next deed of that side.
    const DeedPair next = *sheet_.PairOnShow();
    cards_[static_cast<size_t>(next.deed(slot))]->setFocus();
}

void DeedsScreen::Result() {
    setFixedOuterSize(resultView_.size + kWindowFrame);
    for (QLabel* label : {Label1, Label3, Label4, Label17})
        label->hide();
    setWindowTitle(resultView_.title);
    Memo1->hide();
    ProgressBar1->hide();
    Label2->setText(resultView_.title);
    Label2->move(resultView_.heading);
    Label2->adjustSize();
    returnButton_->move(resultView_.returnButton);
    for (QWidget* control : resultControls_)
        control->show();
    centreOnScreen();

    for (int deed = 0; deed < kDeedCount; ++deed) {
        Gauge* gauge = gauges_[static_cast<size_t>(deed)];
        const int tally = sheet_.tally(deed);
        gauge->setValue(tally);
        if (ResultBarColour(deed, tally) == DeedBarColour::Yellow)
            gauge->setColor(Gauge::kYellow);
        // The colour tells the eye; the words tell a screen reader.
        gauge->setMeaning(IsRealised(deed, tally) ? QStringLiteral("реализовано")
                                                  : QStringLiteral("не реализовано"));
    }
    saveButton_->setFocus();
    AnnounceResult(saveButton_, resultView_.title);
}

Outcome DeedsScreen::outcome() const {
    Outcome outcome;
    if (!sheet_.finished()) {
        outcome.progress = sheet_.ChoiceCount() > 0 ? Progress::Started : Progress::NotStarted;
        return outcome;
    }
    outcome.progress = Progress::Finished;
    for (int deed = 0; deed < kDeedCount; ++deed) {
        outcome.deeds.push_back({WholeLabel(DeedAt(deed)).toStdString(), sheet_.tally(deed),
                                 IsRealised(deed, sheet_.tally(deed))});
    }
    return outcome;
}

void DeedsScreen::BitBtn1Click() {
    reject();
}

void DeedsScreen::BitBtn2Click() {
    saveResultAndClose();
}
