#include "app/Screen.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include "app/Print.h"
#include "app/Questionnaires.h"
#include "app/Text.h"

Screen::Screen(QWidget* parent, std::string_view objectName, const QString& title, QSize clientSize,
               QWidget* mainScreen)
    : QDialog(parent), mainScreen_(mainScreen) {
    setObjectName(Text(objectName));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(clientSize);
    setModal(true);
}

Screen::Screen(QWidget* parent, const Questionnaire& questionnaire, const QString& title,
               QSize clientSize, QWidget* mainScreen)
    : Screen(parent, questionnaire.screen, title, clientSize, mainScreen) {
    questionnaire_ = &questionnaire;
    // A result view prints the picture it would save.
    OfferPrinting(this, questionnaire);
}

void Screen::setBackground(const QPixmap* picture, QPoint offset) {
    background_ = picture;
    backgroundOffset_ = offset;
    update();
}

void Screen::centreOnScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Once the window has been shown the window manager's frame is known; before that the
    // client size is the best guess.
    const QSize outer = testAttribute(Qt::WA_WState_Created) ? frameGeometry().size() : size();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

int Screen::showModally() {
    centreOnScreen();
    return runModal();
}

int Screen::runModal() {
    // Whatever the window manager makes of the closed window, the keyboard goes back to the
    // window that was active when this one opened.
    const QPointer<QWidget> below = QApplication::activeWindow();
    const int result = exec();
    if (below && below->isVisible())
        below->activateWindow();
    return result;
}

void Screen::setOuterHeightLimits(int maximum, int minimum) {
    setMaximumHeight(maximum - kWindowFrame.height());
    setMinimumHeight(minimum - kWindowFrame.height());
    // The window shrinks to the new largest height: a limit alone does not resize it while the
    // old smallest height still holds.
    resize(width(), std::clamp(height(), minimumHeight(), maximumHeight()));
}

void Screen::setFixedOuterSize(QSize outer) {
    setFixedSize(outer - kWindowFrame);
}

void Screen::done(int result) {
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void Screen::FormClose() {
    if (mainScreen_)
        mainScreen_->show();
}

void Screen::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!background_ || background_->isNull())
        return;
    QPainter painter(this);
    // Only the part of the picture that falls inside the window is drawn.
    const QRect target = rect();
    const QRect source = target.translated(-backgroundOffset_);
    painter.drawPixmap(target, *background_, source);
}
