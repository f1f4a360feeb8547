// The small window that says what a whole-screen save waits for while the desktop takes its time
// over the picture of the screen.
#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <chrono>

class QLabel;
class QProgressBar;

class CaptureNotice : public QWidget {
    Q_OBJECT
public:
    // Stands over `over` from `delay` on, until the wait ends at `deadline`; a desktop that
    // answers sooner never sees it.
    CaptureNotice(QWidget* over, QDeadlineTimer deadline, std::chrono::milliseconds delay);

    // Whether it has been on the screen, so that a picture taken meanwhile may show it.
    bool wasShown() const { return shown_; }
    // Takes it off the screen for good and lets the desktop draw the screen without it.
    void withdraw();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void appear();
    void count();

    QWidget* over_;
    QDeadlineTimer deadline_;
    QElapsedTimer since_;
    QTimer delay_;
    QTimer tick_;
    QLabel* message_;
    QProgressBar* bar_;
    bool shown_ = false;
};
