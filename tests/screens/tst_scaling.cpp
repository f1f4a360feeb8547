// At every scale factor (QT_SCALE_FACTOR, set by the user's desktop) no text is clipped and every
// window keeps its proportions. The suite runs this program at 1, 1.5 and 2.
#include <QComboBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "menu/ReferenceScreen.h"
#include "rating/RefusalNotice.h"
#include "ui/Widgets.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

// Lists the controls on a shown screen whose text does not fit inside them.
QStringList Clipped(QWidget* screen) {
    QStringList clipped;
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(screen) || label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const int flags = Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect area = label->contentsRect();
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, area.width(), 10000), flags, label->text());
        if (needed.width() > area.width() + 1 || needed.height() > area.height() + 1)
            clipped << QStringLiteral("%1 %2 needs %3x%4 in %5x%6")
                           .arg(screen->objectName(), label->objectName())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(area.width())
                           .arg(area.height());
    }
    for (QPushButton* button : screen->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(screen) || button->text().isEmpty())
            continue;
        const QFontMetrics metrics(button->font());
        const bool wraps = qobject_cast<WrapButton*>(button) != nullptr;
        // A command link draws its arrow at the left and its caption after it, with about 13
        // pixels of margins around the arrow.
        const bool link = qobject_cast<QCommandLinkButton*>(button) != nullptr;
        const int room = link ? button->width() - 13 - button->iconSize().width()
                              : button->width() - 6 -
                                    (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        const QRect needed = metrics.boundingRect(QRect(0, 0, room, 10000),
                                                  wraps ? Qt::TextWordWrap : 0, button->text());
        if (needed.width() > room || needed.height() > button->height() - 4)
            clipped << QStringLiteral("%1 %2 \"%3\" needs %4x%5 in %6x%7")
                           .arg(screen->objectName(), button->objectName(), button->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room)
                           .arg(button->height());
    }
    return clipped;
}

} // namespace

class Scaling : public QObject {
    Q_OBJECT
private slots:
    void noTextIsClippedAndProportionsHold() {
        qInfo("scale factor %s", qgetenv("QT_SCALE_FACTOR").constData());
        ScreenSet set;
        QStringList clipped;
        const auto check = [&](QWidget* screen) {
            screen->show();
            QApplication::processEvents();
            clipped << Clipped(screen);
            // The picture of a window is its logical size in device pixels: nothing is squeezed.
            const QPixmap picture = screen->grab();
            const qreal ratio = picture.devicePixelRatio();
            QCOMPARE(picture.size(), (QSizeF(screen->size()) * ratio).toSize());
            QCOMPARE(ratio, screen->devicePixelRatioF());
            screen->hide();
        };
        for (QWidget* screen : EveryWindow(set))
            check(screen);
        for (RatingScreen* screen : RatingScreensOf(set)) {
            // Every page's button in turn, then the result.
            const size_t pages = screen->sheet().questionnaire().pages.size();
            for (size_t page = 1; page <= pages; ++page) {
                screen->show();
                CompleteRatingPages(screen, page - 1);
                check(screen);
            }
            screen->show();
            CompleteRatingPages(screen);
            check(screen);
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }
};

VORTALIS_TEST_MAIN(Scaling)
#include "tst_scaling.moc"
