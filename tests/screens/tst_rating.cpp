// The "Перекрёсток" screens driven through their controls: pages, refusals, results, reopening.
#include <QCommandLinkButton>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>

#include "ScreenTest.h"
#include "rating/IndependenceAtWorkScreen.h"
#include "rating/LevelsOfEducationScreen.h"
#include "rating/MeansOfWorkScreen.h"
#include "rating/RefusalNotice.h"
#include "rating/SpheresOfWorkScreen.h"
#include "ui/ResultGrid.h"

namespace {

struct Fixture {
    QMainWindow main;
    RefusalNotice notice{&main};
    std::unique_ptr<RatingScreen> screen;

    static std::unique_ptr<Fixture> Make(RatingScreen* (*make)(QWidget* mainScreen)) {
        auto f = std::make_unique<Fixture>();
        f->screen.reset(make(&f->main));
        f->screen->setRefusalNotice(&f->notice);
        f->screen->show();
        return f;
    }
};

QRadioButton* Option(QWidget* screen, int statement, int option) {
    auto* group = screen->findChild<QWidget*>(QStringLiteral("RadioGroup%1").arg(statement));
    if (!group)
        return nullptr;
    for (QRadioButton* radio : group->findChildren<QRadioButton*>()) {
        if (radio->text() == QString::number(option))
            return radio;
    }
    return nullptr;
}

// Rates the statements [first, last] with a click on the chosen option.
void Rate(QWidget* screen, int first, int last, const std::function<int(int)>& option) {
    for (int n = first; n <= last; ++n) {
        QRadioButton* radio = Option(screen, n, option(n));
        QVERIFY2(radio && radio->isVisible(), qPrintable(QStringLiteral("statement %1").arg(n)));
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
        QVERIFY(radio->isChecked());
    }
}

QPushButton* PageButton(QWidget* screen, int page) {
    return screen->findChild<QPushButton*>(QStringLiteral("Button%1").arg(page + 1));
}

// Presses a page button and reports whether the refusal notice came up (and was answered).
bool PressExpectingRefusal(QWidget* screen, int page) {
    bool refused = false;
    QPointer<QTimer> waiting = AnswerNextModal(
        [&](QWidget* modal) {
            refused = modal->objectName() == QLatin1String("TForm10");
            modal->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        },
        screen, 300);
    QTest::mouseClick(PageButton(screen, page), Qt::LeftButton);
    delete waiting.data();
    return refused;
}

void CompleteAll(RatingScreen* screen, const std::function<int(int)>& option) {
    const RatingQuestionnaire& q = screen->sheet().questionnaire();
    for (int page = 1; page <= static_cast<int>(q.pages.size()); ++page) {
        const RatingPage& p = q.pages[static_cast<size_t>(page - 1)];
        Rate(screen, p.first, p.first + p.count - 1, option);
        QTest::mouseClick(PageButton(screen, page), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

class RatingScreens : public QObject {
    Q_OBJECT
private slots:
    void incompletePageIsRefusedEveryTime() {
        auto f = Fixture::Make(MakeSpheresOfWorkScreen);
        QWidget* s = f->screen.get();
        Rate(s, 1, 11, [](int n) { return n % 6; });
        for (int press = 0; press < 3; ++press) {
            QVERIFY(PressExpectingRefusal(s, 1));
            QCOMPARE(f->screen->sheet().currentPage(), 1);
            QVERIFY(s->findChild<QWidget*>("Panel1")->isVisible());
            QVERIFY(PageButton(s, 1)->isVisible());
            QVERIFY(Option(s, 11, 5)->isChecked());
        }
        Rate(s, 12, 12, [](int) { return 0; });
        QVERIFY(!PressExpectingRefusal(s, 1));
        QCOMPARE(f->screen->sheet().currentPage(), 2);
        QVERIFY(!s->findChild<QWidget*>("Panel1")->isVisible());
        QVERIFY(s->findChild<QWidget*>("Panel2")->isVisible());
        QVERIFY(PageButton(s, 2)->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!PageButton(s, 1)); // removed for good
    }

    void togglingWithoutClickCountsAsRating() {
        // Screen readers choose an option by toggling it.
        auto f = Fixture::Make(MakeMeansOfWorkScreen);
        for (int n = 1; n <= 10; ++n)
            Option(f->screen.get(), n, 3)->setChecked(true);
        QCOMPARE(f->screen->sheet().CountUnrated(1), 0);
        QCOMPARE(f->screen->sheet().rating(7), 3);
    }

    void reopeningKeepsPageAndRatings() {
        auto f = Fixture::Make(MakeSpheresOfWorkScreen);
        QWidget* s = f->screen.get();
        for (int page = 1; page <= 4; ++page) {
            Rate(s, 12 * page - 11, 12 * page, [](int) { return 2; });
            QTest::mouseClick(PageButton(s, page), Qt::LeftButton);
        }
        Rate(s, 49, 53, [](int n) { return n % 6; });
        QTest::mouseClick(s->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(!s->isVisible());
        QVERIFY(f->main.isVisible()); // the close handler brings the main screen back
        s->show();
        QVERIFY(s->findChild<QWidget*>("Panel5")->isVisible());
        for (int page : {1, 2, 3, 4})
            QVERIFY(!s->findChild<QWidget*>(QStringLiteral("Panel%1").arg(page))->isVisible());
        for (int n = 49; n <= 53; ++n)
            QVERIFY(Option(s, n, n % 6)->isChecked());
        QVERIFY(PageButton(s, 5)->isVisible());
    }

    void spheresResultTable() {
        auto f = Fixture::Make(MakeSpheresOfWorkScreen);
        QWidget* s = f->screen.get();
        // Row 20 worked example, plus one sphere pushed to each end.
        CompleteAll(f->screen.get(), [](int n) {
            if (n == 20 || n == 60 || n == 100)
                return 5;
            if (n == 40 || n == 80 || n == 120)
                return 1;
            if (n == 1 || n == 41 || n == 81)
                return 5;
            if (n == 22 || n == 62 || n == 102)
                return 5;
            return 0;
        });
        auto* grid = s->findChild<ResultGrid*>("StringGrid1");
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->rowCount(), 21);
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(grid->cell(0, 0),
                 QStringLiteral("Сфера труда (основное направление работы; с чем чаще всего "
                                "придётся работать)"));
        QCOMPARE(grid->cell(0, 1), QStringLiteral("Итоговый балл"));
        QCOMPARE(grid->cell(1, 0),
                 QStringLiteral("Живая природа (растения, микроорганизмы, животные)"));
        QCOMPARE(grid->cell(20, 0), QStringLiteral("Тунеядство"));
        QCOMPARE(grid->cell(20, 1), QStringLiteral("12"));
        QCOMPARE(grid->cell(1, 1), QStringLiteral("15"));
        QCOMPARE(grid->cell(2, 1), QStringLiteral("-15"));
        QCOMPARE(grid->cell(3, 1), QStringLiteral("0"));
        QCOMPARE(grid->rowHeight(4), 29);
        QCOMPARE(grid->rowHeight(5), 30);
        QCOMPARE(grid->columnWidth(0), 900);
        QCOMPARE(grid->columnWidth(1), 900);
        QCOMPARE(grid->geometry(), QRect(8, 234, 1095, 655));

        QCOMPARE(s->findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("Результат \"Перекрёсток - сферы труда\""));
        QVERIFY(!s->findChild<QWidget*>("Label2")->isVisible());
        QVERIFY(!s->findChild<QWidget*>("Memo1")->isVisible());
        QVERIFY(s->findChild<QWidget*>("Memo2")->isVisible());
        QVERIFY(!s->findChild<QWidget*>("Panel10")->isVisible());
        QVERIFY(!PageButton(s, 10));
        auto* save = s->findChild<QPushButton*>("BitBtn1");
        QVERIFY(save->isVisible());
        QVERIFY(save->isDefault());
        QCOMPARE(s->size(), QSize(1111, 986)); // this questionnaire keeps its size
        QCOMPARE(s->windowTitle(), QStringLiteral("Опросник \"Перекрёсток - сферы труда\""));
    }

    // Every questionnaire's pages, captions and result-step geometry.
    void shapesOfTheFourQuestionnaires_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QList<int>>("pageSizes");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("minHeight");
        QTest::addColumn<int>("maxHeight");
        QTest::addColumn<QPoint>("returnAt");
        QTest::addColumn<QPoint>("saveAt");
        const QStringList three{"Дальше", "Дальше", "Результат"};
        QTest::newRow("spheres") << 3 << QList<int>(10, 12)
                                 << (QStringList(9, "Дальше") << "Результат")
                                 << "Опросник \"Перекрёсток - сферы труда\"" << QSize(1111, 986)
                                 << 986 << 986 << QPoint(8, 933) << QPoint(917, 933);
        QTest::newRow("means") << 4 << QList<int>{10, 10, 10} << three << "Form4"
                               << QSize(1111, 852) << 532 << 532 << QPoint(618, 453)
                               << QPoint(254, 453);
        QTest::newRow("education")
            << 6 << QList<int>{10, 10, 10} << three << "Form6" << QSize(1111, 852) << 532 << 532
            << QPoint(618, 453) << QPoint(254, 453);
        QTest::newRow("independence")
            << 8 << QList<int>{10, 11, 11, 10}
            << QStringList{"Далее", "Дальше", "Дальше", "Результат"}
            << "«Перекресток – уровни самостоятельности в труде»" << QSize(1111, 902) << 532 << 582
            << QPoint(618, 503) << QPoint(254, 503);
    }

    void shapesOfTheFourQuestionnaires() {
        QFETCH(int, form);
        QFETCH(QList<int>, pageSizes);
        QFETCH(QStringList, captions);
        QFETCH(QString, title);
        QFETCH(QSize, client);
        QFETCH(int, minHeight);
        QFETCH(int, maxHeight);
        QFETCH(QPoint, returnAt);
        QFETCH(QPoint, saveAt);
        std::unique_ptr<Fixture> f;
        switch (form) {
        case 3:
            f = Fixture::Make(MakeSpheresOfWorkScreen);
            break;
        case 4:
            f = Fixture::Make(MakeMeansOfWorkScreen);
            break;
        case 6:
            f = Fixture::Make(MakeLevelsOfEducationScreen);
            break;
        default:
            f = Fixture::Make(MakeIndependenceAtWorkScreen);
            break;
        }
        RatingScreen* s = f->screen.get();
        QCOMPARE(s->size(), client);
        QCOMPARE(s->minimumSize(), s->maximumSize());
        int first = 1;
        for (int page = 1; page <= pageSizes.size(); ++page) {
            QCOMPARE(s->windowTitle(), title);
            auto* panel = s->findChild<QWidget*>(QStringLiteral("Panel%1").arg(page));
            QVERIFY(panel->isVisible());
            const int count = pageSizes[page - 1];
            QCOMPARE(panel->findChildren<QRadioButton*>().size(), 6 * count);
            QVERIFY(panel->findChild<QWidget*>(QStringLiteral("RadioGroup%1").arg(first)));
            QVERIFY(
                panel->findChild<QWidget*>(QStringLiteral("RadioGroup%1").arg(first + count - 1)));
            auto* label = panel->findChild<QLabel*>(QStringLiteral("Label%1").arg(first + 2));
            QVERIFY(label->text().startsWith(QStringLiteral("%1. ").arg(first)));
            QCOMPARE(PageButton(s, page)->text(), captions[page - 1]);
            // One statement short of complete is refused.
            Rate(s, first, first + count - 2, [](int) { return 4; });
            QVERIFY(PressExpectingRefusal(s, page));
            Rate(s, first + count - 1, first + count - 1, [](int) { return 4; });
            QVERIFY(!PressExpectingRefusal(s, page));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            first += count;
        }
        QVERIFY(s->sheet().resultShown());
        QCOMPARE(s->windowTitle(), title);
        QCOMPARE(s->minimumHeight(), minHeight);
        QCOMPARE(s->maximumHeight(), maxHeight);
        QCOMPARE(s->height(), maxHeight);
        QCOMPARE(s->width(), 1111);
        QCOMPARE(s->findChild<QWidget*>("Button1")->pos(), returnAt);
        QCOMPARE(s->findChild<QWidget*>("BitBtn1")->pos(), saveAt);
        // The window cannot be made taller or shorter than its limits.
        s->resize(1111, maxHeight + 100);
        QCOMPARE(s->height(), maxHeight);
        s->resize(1111, minHeight - 100);
        QCOMPARE(s->height(), minHeight);
        const int rows = s->sheet().questionnaire().scales.size() + 1;
        auto* grid = s->findChild<ResultGrid*>("StringGrid1");
        QCOMPARE(grid->rowCount(), rows);
        for (int row = 1; row < rows; ++row)
            QCOMPARE(grid->cell(row, 1),
                     QStringLiteral("0")); // all "4": added and subtracted cancel
        // Everything still shown lies above the bottom edge.
        for (QWidget* w :
             {grid->parentWidget()->findChild<QWidget*>("Memo2"), static_cast<QWidget*>(grid)})
            QVERIFY(w->geometry().bottom() < minHeight);
        // Reopened after the result it keeps the size it was left at.
        const QSize left = s->size();
        s->hide();
        s->show();
        QCOMPARE(s->size(), left);
        QVERIFY(grid->isVisible());
    }

    void scoringCasesOfTheShortQuestionnaires_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("score");
        QTest::newRow("means 1") << 4 << 1 << 1 << "5";
        QTest::newRow("means 6") << 4 << 6 << 1 << "-5";
        QTest::newRow("means 30") << 4 << 30 << 5 << "-5";
        QTest::newRow("education 3") << 6 << 3 << 3 << "5";
        QTest::newRow("education 28") << 6 << 28 << 3 << "-5";
        QTest::newRow("independence 7") << 8 << 7 << 7 << "5";
        QTest::newRow("independence 42") << 8 << 42 << 7 << "-5";
        QTest::newRow("independence 15") << 8 << 15 << 1 << "5";
    }

    void scoringCasesOfTheShortQuestionnaires() {
        QFETCH(int, form);
        QFETCH(int, statement);
        QFETCH(int, row);
        QFETCH(QString, score);
        std::unique_ptr<Fixture> f = form == 4   ? Fixture::Make(MakeMeansOfWorkScreen)
                                     : form == 6 ? Fixture::Make(MakeLevelsOfEducationScreen)
                                                 : Fixture::Make(MakeIndependenceAtWorkScreen);
        CompleteAll(f->screen.get(), [statement](int n) { return n == statement ? 5 : 0; });
        auto* grid = f->screen->findChild<ResultGrid*>("StringGrid1");
        for (int r = 1; r < grid->rowCount(); ++r)
            QCOMPARE(grid->cell(r, 1), r == row ? score : QStringLiteral("0"));
    }

    void digitsRateAndMoveOn() {
        auto f = Fixture::Make(MakeIndependenceAtWorkScreen);
        QWidget* s = f->screen.get();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        Option(s, 1, 0)->setFocus();
        QVERIFY(QApplication::focusWidget());
        const int keys[] = {Qt::Key_3, Qt::Key_0, Qt::Key_5, Qt::Key_9, Qt::Key_1};
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        QCOMPARE(f->screen->sheet().rating(1), 3);
        QCOMPARE(f->screen->sheet().rating(2), 0);
        QCOMPARE(f->screen->sheet().rating(3), 5);
        // A key that is no rating changes nothing and stays put.
        QCOMPARE(f->screen->sheet().rating(4), 1);
        QVERIFY(Option(s, 3, 5)->isChecked());
        for (int n = 5; n <= 10; ++n)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        // After the last statement of the page the focus is on the page's button; Enter leaves.
        QCOMPARE(QApplication::focusWidget(), PageButton(s, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f->screen->sheet().currentPage(), 2);
    }

    // What Qt Designer shows of each form: the texts the screen shows, the result view's
    // controls where its result step puts them, and no control over another of its view.
    void formsShowTheirViews_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("spheres") << 3;
        QTest::newRow("means") << 4;
        QTest::newRow("education") << 6;
        QTest::newRow("independence") << 8;
    }

    void formsShowTheirViews() {
        QFETCH(int, form);
        std::unique_ptr<Fixture> f = form == 3   ? Fixture::Make(MakeSpheresOfWorkScreen)
                                     : form == 4 ? Fixture::Make(MakeMeansOfWorkScreen)
                                     : form == 6 ? Fixture::Make(MakeLevelsOfEducationScreen)
                                                 : Fixture::Make(MakeIndependenceAtWorkScreen);
        RatingScreen* s = f->screen.get();
        QWidget pagesView;
        QWidget resultView;
        const RatingPagesForm pages = s->design().setUpPages(&pagesView);
        const RatingResultForm result = s->design().setUpResult(&resultView);
        QCOMPARE(pagesView.objectName(), s->objectName());
        QCOMPARE(resultView.objectName(), s->objectName());
        // The result view's form sets nothing of the window the pages view's has set.
        QCOMPARE(resultView.size(), pagesView.size());
        QVERIFY(resultView.windowTitle().isEmpty());
        QCOMPARE(resultView.minimumSize(), QSize(0, 0));
        QCOMPARE(resultView.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        for (QWidget* view : {&pagesView, &resultView}) {
            const QList<QWidget*> controls =
                view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* control : controls) {
                QVERIFY(QRect(QPoint(), view->size()).contains(control->geometry()));
                for (QWidget* other : controls)
                    QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                             qPrintable(control->objectName() + " " + other->objectName()));
            }
        }

        QCOMPARE(pages.instruction->toPlainText(),
                 s->findChild<QPlainTextEdit*>("Memo1")->toPlainText());
        QCOMPARE(result.interpretation->toPlainText(),
                 s->findChild<QPlainTextEdit*>("Memo2")->toPlainText());
        CompleteAll(s, [](int) { return 2; });
        for (QWidget* control : {static_cast<QWidget*>(result.interpretation),
                                 static_cast<QWidget*>(result.saveButton)}) {
            const auto* shown = s->findChild<QWidget*>(control->objectName());
            QVERIFY(shown->isVisible());
            QCOMPARE(control->geometry(), shown->geometry());
        }
    }

    void enterOnTheResultViewPressesSave() {
        auto f = Fixture::Make(MakeMeansOfWorkScreen);
        CompleteAll(f->screen.get(), [](int) { return 1; });
        bool saved = false;
        connect(f->screen->findChild<QPushButton*>("BitBtn1"), &QPushButton::clicked,
                [&saved] { saved = true; });
        {
            InTemporaryFolder folder;
            QTest::keyClick(f->screen.get(), Qt::Key_Return);
        }
        QVERIFY(saved);
        QVERIFY(!f->screen->isVisible());
        QCOMPARE(f->screen->result(), 6);
    }
};

VORTALIS_TEST_MAIN(RatingScreens)
#include "tst_rating.moc"
