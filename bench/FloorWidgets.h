// The widgets of the floor program (see floor.cpp), built without the program's code: shared by
// the floor itself and by the in-process benchmarks, which time the same construction.
#pragma once

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cstdio>
#include <cstring>
#include <map>

#include "core/DeedModel.h"
#include "core/RatingModel.h"
#include "core/ValueModel.h"

namespace floor_widgets {

// The picture is decoded at the first call, here from the first paint, and shared by later ones.
// It is local to the function because a QPixmap may only be made once the application object
// exists, which a namespace-level variable would not guarantee.
inline const QPixmap& Background() {
    static const QPixmap picture(QStringLiteral(":/pictures/background.jpg"));
    return picture;
}

// An area that draws its part of the shared picture, as every screen's client area does.
class PictureArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Target and source are the same rectangle, so the picture is taken from its top left
        // corner at its own scale, not stretched to the area.
        painter.drawPixmap(rect(), Background(), rect());
    }
};

// Texts of about the lengths the screens show.
inline const QString kLine = QStringLiteral("Образец строки");
inline const QString kStatement =
    QStringLiteral("Образец утверждения опросника, примерно такой же длины, как настоящие");
// Joined once and then handed out as copies that share the same data, so a benchmark that builds
// many boxes pays for the text once. Each of the eight paragraphs ends in a line break.
inline QString Paragraphs() {
    static const QString text = [] {
        QString t;
        for (int i = 0; i < 8; ++i)
            t += QStringLiteral("Образец абзаца в многострочном поле, который занимает столько же "
                                "места, сколько занимают тексты программы.\n");
        return t;
    }();
    return text;
}

// Places the next control of a screen: a plain grid, since nothing but the first screen is seen.
class Placer {
public:
    explicit Placer(int width) : width_(width) {}
    QRect next(QSize size) {
        // A control that would cross the right edge starts a new row below the tallest control of
        // the row just left. In a width of 300, two labels of 200 by 24 land at (0, 0) and (0,
        // 24). Only the width is checked: rows may run past the bottom, and a control wider than
        // the area still gets a place, at the left edge.
        if (x_ + size.width() > width_) {
            x_ = 0;
            y_ += row_;
            row_ = 0;
        }
        const QRect place(QPoint(x_, y_), size);
        x_ += size.width();
        row_ = std::max(row_, size.height());
        return place;
    }

private:
    int width_;
    int x_ = 0, y_ = 0, row_ = 0;
};

// Makes one parent's controls, each owned by that parent and given the next free place. A copy of
// a kit carries its own placer, so two copies used on the same parent would lay controls over each
// other.
struct Kit {
    QWidget* parent;
    Placer placer;
    // Read when a control is made: changing it affects later controls only. Panels, bars and grids
    // don't take it.
    QFont font;

    QLabel* label(const QString& text = kLine) {
        auto* w = new QLabel(text, parent);
        w->setFont(font);
        w->setGeometry(placer.next({200, 24}));
        return w;
    }
    QPlainTextEdit* memo() {
        auto* w = new QPlainTextEdit(Paragraphs(), parent);
        w->setFont(font);
        w->setGeometry(placer.next({500, 200}));
        return w;
    }
    QPushButton* button() {
        auto* w = new QPushButton(kLine, parent);
        w->setFont(font);
        w->setGeometry(placer.next({200, 35}));
        return w;
    }
    QCommandLinkButton* link() {
        auto* w = new QCommandLinkButton(QStringLiteral("Начать"), parent);
        w->setFont(font);
        w->setGeometry(placer.next({95, 48}));
        return w;
    }
    QFrame* panel() {
        auto* w = new QFrame(parent);
        w->setFrameStyle(QFrame::Panel | QFrame::Raised);
        w->setLineWidth(5);
        // Without its own fill the frame would let the picture behind it show through.
        w->setAutoFillBackground(true);
        w->setGeometry(placer.next({300, 100}));
        return w;
    }
    QProgressBar* bar() {
        auto* w = new QProgressBar(parent);
        w->setGeometry(placer.next({600, 25}));
        return w;
    }
    QTableWidget* grid(int rows) {
        auto* w = new QTableWidget(rows, 2, parent);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 2; ++column)
                w->setItem(row, column, new QTableWidgetItem(kLine));
        }
        w->setGeometry(placer.next({450, 30 * rows}));
        return w;
    }
    // One rated statement: a text and a box of six options with the ids 0 to 5. Only the text and
    // the box take places from the placer; the layout arranges the radio buttons inside the box.
    void statement() {
        auto* text = label(kStatement);
        text->setWordWrap(true);
        auto* box = new QGroupBox(parent);
        box->setGeometry(placer.next({297, 40}));
        auto* row = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (int option = 0; option <= 5; ++option) {
            auto* radio = new QRadioButton(QString::number(option), box);
            radio->setFont(font);
            group->addButton(radio, option);
            row->addWidget(radio);
        }
    }
    // The entries are all the same line, since only their number matters to the cost.
    void combo(size_t entries) {
        auto* w = new QComboBox(parent);
        w->setFont(font);
        for (size_t i = 0; i < entries; ++i)
            w->addItem(kLine);
        w->setGeometry(placer.next({314, 26}));
    }
};

// The parent's width is read once, here, so the parent must have its final size before this call.
inline Kit On(QWidget* parent, const QFont& font) {
    return Kit{parent, Placer(parent->width()), font};
}

// A dialog whose controls sit on a client area that draws the picture, as every screen's do.
inline QWidget* NewDialog(QWidget* owner, QSize size) {
    auto* dialog = new QDialog(owner);
    dialog->setWindowTitle(kLine);
    dialog->setFixedSize(size);
    auto* client = new PictureArea(dialog);
    client->setFixedSize(size);
    // The caller gets the client area to fill, not the dialog, which stays owned by the owner and
    // is not shown here.
    return client;
}

// The main window: menu, picture, heading and description of six entries, their start links,
// the help button and the note.
inline void MainScreen(QMainWindow& window, const QFont& font) {
    window.setWindowTitle(QStringLiteral("Ворталис"));
    window.menuBar()->addMenu(QStringLiteral("Меню"))->addAction(QStringLiteral("Выход"));
    auto* area = new PictureArea(&window);
    // The menu is filled first because the bar's height hint depends on its entries. A bar of 20
    // pixels leaves an area 831 high, since 889 - 38 - 20 = 831.
    area->setFixedSize(1186, 889 - 38 - window.menuBar()->sizeHint().height());
    window.setCentralWidget(area);
    // The one window on show draws its texts in the faces the main window uses.
    const auto face = [&font](int px, bool bold) {
        QFont f = font;
        f.setPixelSize(px);
        f.setBold(bold);
        return f;
    };
    Kit kit = On(area, face(32, true));
    kit.label();
    kit.font = face(21, false);
    kit.label();
    kit.font = face(13, false);
    kit.button();
    for (int entry = 0; entry < 6; ++entry) {
        kit.font = face(21, true);
        kit.label();
        kit.font = face(19, false);
        kit.label();
        kit.link();
    }
    kit.memo();
}

// The questionnaire decides the number of controls. A page of 10 statements adds a panel, a link,
// 10 texts, 10 boxes and 60 radio buttons; four scales give a grid of five rows. The pages'
// controls are children of the client area, not of their panels.
inline void RatingWindow(QWidget* owner, const RatingQuestionnaire& q, const QFont& font) {
    Kit kit = On(NewDialog(owner, {1100, 900}), font);
    kit.label();
    kit.memo();
    if (!q.questionLine.empty())
        kit.label();
    for (const RatingPage& page : q.pages) {
        kit.panel();
        kit.link();
        for (int i = 0; i < page.count; ++i)
            kit.statement();
    }
    kit.button();
    kit.grid(static_cast<int>(q.scales.size()) + 1);
    kit.memo();
    kit.button();
}

inline void ValuePairs(QWidget* owner, const QFont& font) {
    Kit kit = On(NewDialog(owner, {1076, 926}), font);
    kit.label();
    kit.memo();
    kit.grid(kValueCount + 1);
    for (int panel = 1; panel <= kPanelCount; ++panel) {
        // A divider follows each panel but the last, so n panels make 2n - 1 frames.
        kit.panel();
        if (panel < kPanelCount)
            kit.panel(); // the divider between the halves
    }
    for (const ValuePair& pair : ValuePairSequence()) {
        (void)pair;
        kit.button();
        kit.button();
        kit.label(QStringLiteral("ИЛИ"));
    }
    kit.memo();
    kit.bar();
    kit.button();
    kit.button();
}

inline void FreeChoicePopup(QWidget* owner, const QFont& font) {
    Kit kit = On(NewDialog(owner, {706, 575}), font);
    // Steps name their text box by a number counted from 1 and may share one, so the highest
    // number tells how many to make: steps with 1, 1 and 2 need two boxes.
    int memos = 0;
    for (const FreeChoiceStep& step : FreeChoiceSteps())
        memos = std::max(memos, step.memo);
    for (int memo = 0; memo < memos; ++memo)
        kit.memo();
    kit.label();
    kit.label();
    for (const FreeChoiceStep& step : FreeChoiceSteps()) {
        kit.combo(step.list.size());
        kit.combo(step.list.size());
        kit.button();
        kit.button();
    }
}

inline void DeedScreen(QWidget* owner, const QFont& font) {
    Kit kit = On(NewDialog(owner, {811, 751}), font);
    for (int i = 0; i < 5; ++i) // heading, question, the two sides, "ИЛИ"
        kit.label();
    kit.memo();
    for (const Deed& deed : Deeds()) {
        (void)deed;
        QFrame* card = kit.panel();
        // The card gets a kit of its own, so its labels become the card's children and are placed
        // from its corner, while the outer kit goes on with the screen. It relies on the card
        // already having its width.
        Kit inside = On(card, font);
        inside.label();
        inside.label();
    }
    kit.bar();
    for (int side = 0; side < 2; ++side)
        kit.panel();
    for (const Deed& deed : Deeds()) {
        kit.label();
        // The second line is made only for deeds that have one.
        if (!deed.label2.empty())
            kit.label();
        // Takes no place from the placer; the parent owns it, so the pointer need not be kept.
        new QWidget(kit.parent); // the result bar paints itself
    }
    for (int note = 0; note < 4; ++note)
        kit.label();
    kit.label(); // the headings of the two sides
    kit.label();
    kit.memo();
    kit.button();
    kit.button();
}

// Both controls share the first row: 500 + 200 fits in 819.
inline void ReferenceScreen(QWidget* owner, const QFont& font) {
    Kit kit = On(NewDialog(owner, {819, 485}), font);
    kit.memo();
    kit.button();
}

// Here the button wraps below the label, as 200 + 200 exceeds 329.
inline void RefusalNotice(QWidget* owner, const QFont& font) {
    Kit kit = On(NewDialog(owner, {329, 156}), font);
    kit.label();
    kit.button();
}

// The ten windows, in the program's order of creation; the first is the main window.
inline void BuildFloor(QMainWindow& window, const QFont& font) {
    // Needs the application object to exist. The nine dialogs are children of the window and are
    // destroyed with it; nothing is shown here, so showing the window, and timing it, is left to
    // the caller.
    MainScreen(window, font);
    ValuePairs(&window, font);
    RatingWindow(&window, SpheresOfWork(), font);
    RatingWindow(&window, MeansOfWork(), font);
    DeedScreen(&window, font);
    RatingWindow(&window, LevelsOfEducation(), font);
    ReferenceScreen(&window, font);
    FreeChoicePopup(&window, font);
    RefusalNotice(&window, font);
    RatingWindow(&window, IndependenceAtWork(), font);
}

} // namespace floor_widgets
