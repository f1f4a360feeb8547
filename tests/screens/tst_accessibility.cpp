// Every control a person can reach with the keyboard has a name a screen reader can speak.
#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>

#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "app/Unit1.h"
#include "app/Unit10.h"
#include "app/Unit7.h"
#include "deeds/Unit5.h"
#include "rating/Unit3.h"
#include "rating/Unit4.h"
#include "rating/Unit6.h"
#include "rating/Unit8.h"
#include "values/Unit2.h"
#include "values/Unit9.h"

#include <QTimer>

namespace {

// Walks the accessibility tree below `iface` and lists the focusable, visible, enabled nodes
// that have no name.
void Unnamed(QAccessibleInterface* iface, const QString& path, QStringList& found, int depth = 0) {
    if (!iface || depth > 12)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    if (state.focusable && !state.disabled && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        QObject* object = iface->object();
        found << path + QLatin1Char('/') +
                     (object ? object->objectName() + QLatin1Char(':') +
                                   QString::fromLatin1(object->metaObject()->className())
                             : QStringLiteral("role %1").arg(int(iface->role())));
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        QObject* object = child ? child->object() : nullptr;
        Unnamed(child,
                path + QLatin1Char('/') + (object ? object->objectName() : QString::number(i)),
                found, depth + 1);
    }
}

void CheckScreen(QWidget* screen) {
    screen->show();
    QApplication::processEvents();
    QStringList found;
    Unnamed(QAccessible::queryAccessibleInterface(screen), screen->objectName(), found);
    screen->hide();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

} // namespace

class Accessibility : public QObject {
    Q_OBJECT
private slots:
    void everyScreenAsFirstShown() {
        ScreenSet set;
        for (QWidget* screen : std::initializer_list<QWidget*>{
                 set.form1, set.form2, set.form3, set.form4, set.form5, set.form6, set.form7,
                 set.form9, set.form10, set.form8})
            CheckScreen(screen);
    }

    void ratingResults() {
        ScreenSet set;
        for (RatingScreen* screen :
             std::initializer_list<RatingScreen*>{set.form3, set.form4, set.form6, set.form8}) {
            screen->show();
            CompleteRatingPages(screen);
            screen->hide();
            CheckScreen(screen);
        }
    }

    void pairedChoiceResults() {
        ScreenSet set;
        set.form2->show();
        for (int pair = 1; pair <= 45; ++pair) {
            if (pair % 10 == 0 || pair == 45) {
                // The pop-up of this step is walked too, then answered on both sides.
                TForm9* popup = set.form9;
                QTimer::singleShot(0, popup, [popup] {
                    QStringList found;
                    Unnamed(QAccessible::queryAccessibleInterface(popup), popup->objectName(),
                            found);
                    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
                    const int step = popup->freeChoice().currentStep();
                    popup->PickButtonClick(2 * step - 1);
                    popup->PickButtonClick(2 * step);
                });
            }
            set.form2->PairButtonClick(2 * pair - 1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        set.form2->hide();
        CheckScreen(set.form2);

        set.form5->show();
        while (const auto pair = set.form5->sheet().PairOnShow())
            set.form5->PanelClick(pair->later, 0);
        set.form5->hide();
        CheckScreen(set.form5);
    }

    void statementGroupsAreNamedByTheirText() {
        ScreenSet set;
        QWidget* group = set.form3->findChild<QWidget*>("RadioGroup1");
        QVERIFY(group->accessibleName().startsWith(
            QStringLiteral("1. Я с огромным удовольствием работал бы")));
    }
};

VORTALIS_TEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
