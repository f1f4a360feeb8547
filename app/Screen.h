// The base of every screen but the main one: a dialog of fixed size laid over the shared
// background picture, shown modally and centred on the screen.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <string_view>

class QPixmap;
struct Questionnaire;

// The frame of a window as the screen tables count outer sizes: borders and title bar.
inline constexpr QSize kWindowFrame{16, 38};

// The modal result carried by "Сохранить результат" ("yes").
inline constexpr int kModalResultYes = 6;

class Screen : public QDialog {
    Q_OBJECT
public:
    // mainScreen: the screen shown again when this one closes (null for screens without a close
    // handler: the reference screen, the refusal notice, the free-choice pop-up).
    Screen(QWidget* parent, std::string_view objectName, const QString& title, QSize clientSize,
           QWidget* mainScreen);
    // The screen of a questionnaire of the table: named after its row, and its result view can
    // be printed.
    Screen(QWidget* parent, const Questionnaire& questionnaire, const QString& title,
           QSize clientSize, QWidget* mainScreen);

    // The questionnaire this screen shows; null for the reference screen and the pop-ups.
    const Questionnaire* questionnaire() const { return questionnaire_; }

    // Lays a picture under the controls with its corner at this offset from the client area's.
    void setBackground(const QPixmap* picture, QPoint offset);

    // Shows the screen modally, centred on the screen, and returns its modal result.
    int showModally();

    void centreOnScreen();
    // exec() where the screen was placed by its caller; the window below gets the keyboard back.
    int runModal();

    // Outer height limits (frame included), converted to the client area's.
    void setOuterHeightLimits(int maximum, int minimum);
    void setFixedOuterSize(QSize outer);

    void done(int result) override;

protected:
    // Runs once whenever the screen closes, whatever closed it, before it is hidden.
    virtual void FormClose();
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* mainScreen_;
    const Questionnaire* questionnaire_ = nullptr;
    const QPixmap* background_ = nullptr;
    QPoint backgroundOffset_;
};
