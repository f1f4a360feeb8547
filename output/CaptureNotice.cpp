/*
 * Tells the user about a wait and shows its progress in a bar. The constructor starts the clock
 * since_ and the one-shot delay_, which leads to appear(); that shows the window and starts tick_,
 * which moves the bar through count(). withdraw() stops both timers, so a wait that ends early
 * shows nothing.
 */
#include "output/CaptureNotice.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "ui/Announce.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

namespace {

constexpr QSize kNoticeSize{360, 132};
constexpr std::chrono::milliseconds kTick{100};

} // namespace

CaptureNotice::CaptureNotice(QWidget* over, QDeadlineTimer deadline,
                             std::chrono::milliseconds delay)
    : QWidget(over ? over->window() : nullptr, Qt::Dialog), over_(over), deadline_(deadline) {
    setObjectName(QStringLiteral("CaptureNotice"));
    setWindowTitle(QStringLiteral("Сохранение результата"));
    // It only tells: the keyboard stays with the questionnaire, which takes no input meanwhile.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setFixedSize(kNoticeSize);
    // Rounds up to whole seconds: 4200 ms gives 5199 / 1000 = 5, while 5000 ms stays 5.
    const qint64 seconds = (deadline.remainingTime() + 999) / 1000;
    message_ = new QLabel(
        QStringLiteral("Рабочий стол делает снимок экрана для файла результата. Ждём не больше "
                       "%1 с; если снимка не будет, в файл попадёт окно опросника на чёрном фоне.")
            .arg(seconds),
        this);
    message_->setObjectName(QStringLiteral("Label1"));
    message_->setFont(TypeFace(15));
    message_->setWordWrap(true);
    message_->setGeometry(16, 12, 328, 76);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setGeometry(16, 98, 328, 18);
    // At least 1, because a range of 0 to 0 turns QProgressBar into a busy indicator.
    bar_->setRange(0, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    bar_->setTextVisible(false);
    bar_->setAccessibleName(QStringLiteral("Ожидание снимка экрана"));

    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &CaptureNotice::appear);
    connect(&tick_, &QTimer::timeout, this, &CaptureNotice::count);
    since_.start();
    delay_.start(delay);
}

void CaptureNotice::appear() {
    if (deadline_.hasExpired())
        return;
    if (over_) {
        const QRect below = over_->window()->frameGeometry();
        move(below.center() - QPoint(width() / 2, height() / 2));
    }
    // Sets the bar before the first paint, so it starts at the time already waited, not at zero.
    count();
    show();
    shown_ = true;
    tick_.start(kTick);
    Announce(message_, message_->text());
}

// The value is capped because QProgressBar ignores one above its maximum: with 5000, a tick at
// 5050 would leave the bar short of full.
void CaptureNotice::count() {
    bar_->setValue(static_cast<int>(std::min<qint64>(since_.elapsed(), bar_->maximum())));
}

void CaptureNotice::withdraw() {
    delay_.stop();
    tick_.stop();
    if (!isVisible())
        return;
    hide();
    // The desktop is told before anything else is asked of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// withdraw() is unaffected, since hide() sends no close event.
void CaptureNotice::closeEvent(QCloseEvent* event) {
    // Closing it would not end the wait, which ends by itself soon.
    event->ignore();
}
