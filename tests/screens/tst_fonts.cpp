#include <QLabel>
#include "app/Fonts.h"
#include "ScreenTest.h"
#include "app/ScreenSet.h"
#include "app/Unit1.h"
#include "deeds/Unit5.h"
#include "rating/Unit3.h"
#include "values/Unit2.h"
#include "values/Unit9.h"
#include "rating/Unit4.h"
#include "rating/Unit6.h"
#include "rating/Unit8.h"
#include "app/Unit7.h"
class Fonts : public QObject {
    Q_OBJECT
private slots:
    void dump() {
        for (int px : {13, 16, 19, 21, 32}) for (bool b : {false, true}) { QFontMetrics m(TypeFace(px, b)); qInfo("px %d bold %d asc %d desc %d height %d family %s", px, b, m.ascent(), m.descent(), m.height(), qPrintable(QFontInfo(TypeFace(px, b)).family())); }
        return;
        ScreenSet set;
        for (QWidget* s : std::initializer_list<QWidget*>{set.form1, set.form2, set.form3, set.form4, set.form5, set.form6, set.form7, set.form9, set.form8})
            for (QLabel* l : s->findChildren<QLabel*>()) if (l->font().bold())
                qInfo("%s %s px%d x%d w%d h%d adv%.1f \"%s\"", qPrintable(s->objectName()), qPrintable(l->objectName()), l->font().pixelSize(), l->x(), l->width(), l->height(), QFontMetricsF(l->font()).horizontalAdvance(l->text()), qPrintable(l->text()));
    }
};
VORTALIS_TEST_MAIN(Fonts)
#include "tst_fonts.moc"
