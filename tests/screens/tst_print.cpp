// Printing a result view: Ctrl+P and the background's context menu reach the print dialog only on
// a result view, and the page printed to a PDF file is that questionnaire's page of the summary of
// results, in black and white, with the participant's label.
#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <memory>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "ScreenTest.h"
#include "TestFiles.h"
#include "app/ScreenSet.h"
#include "menu/MainMenu.h"
#include "output/Print.h"
#include "output/Snapshot.h"
#include "output/Summary.h"
#include "ui/MessageBox.h"
#include "values/FreeChoicePopup.h"
#ifdef _WIN32
#include "tests/windows/SystemReason.h"
#endif

namespace {

// Resolution of the page rendered back; the picture is compared at this size.
constexpr int kRenderDpi = 60;

// What the dialog step was given.
struct DialogSeen {
    int calls = 0;
    QWidget* parent = nullptr;
    QPageLayout layout;
    QPrinter::ColorMode colour = QPrinter::GrayScale;
    QString docName;
};

// Answers the dialog step without a dialog: to a PDF file at `pdf`, or cancelled when empty.
void AnswerDialog(DialogSeen* seen, const QString& pdf) {
    SetPrintDialogStep([seen, pdf](QPrinter& printer, QWidget* parent) {
        ++seen->calls;
        seen->parent = parent;
        seen->colour = printer.colorMode();
        seen->docName = printer.docName();
        if (!pdf.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        }
        seen->layout = printer.pageLayout();
        return !pdf.isEmpty();
    });
}

// Runs `answer` on the next pop-up menu to open; gives up after `timeoutMs`.
QPointer<QTimer> AnswerNextMenu(const std::function<void(QMenu*)>& answer, int timeoutMs) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, answer, started, timeoutMs] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu || started->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
        if (menu)
            answer(menu);
    });
    timer->start();
    return timer;
}

// A point of the window's own background: no control under it.
QPoint BackgroundPoint(QWidget* screen) {
    // The controls lie on the screen's client area, which is the background itself.
    auto* owner = qobject_cast<Screen*>(screen);
    QWidget* background = owner ? owner->client() : nullptr;
    for (int y = 4; y < screen->height(); y += 7) {
        for (int x = 4; x < screen->width(); x += 7) {
            QWidget* hit = screen->childAt(x, y);
            if (!hit || hit == background)
                return {x, y};
        }
    }
    qWarning("no background on %s", qPrintable(screen->objectName()));
    return {};
}

// A right click as the window system delivers it, which brings the context menu event.
void RightClick(QWidget* screen, QPoint at) {
    QTest::mouseClick(screen->windowHandle(), Qt::RightButton, {}, at);
}

void PressPrintKey(QWidget* screen) {
    QWidget* focus = screen->focusWidget();
    QTest::keySequence(focus ? focus : screen, QKeySequence(QKeySequence::Print));
}

QString Run(const QString& program, const QStringList& arguments, bool* ok) {
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    if (!*ok)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A PDF file's text (a page of it, or all), one blank between words: a line may break anywhere,
// after a compound's hyphen too.
QString PdfText(const QString& pdf, int page = 0) {
    QStringList arguments{QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    bool ok = false;
    QString text = Run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"), &ok);
    if (!ok)
        FailTest(QStringLiteral("pdftotext read nothing of ") + pdf);
    return text.replace(QStringLiteral("-\n"), QStringLiteral("-")).simplified();
}

const QString kLabel = QStringLiteral("Тестова Т. 9/А");

} // namespace

class TestPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingBeforeTheResult_data();
    void nothingBeforeTheResult();
    void pageIsTheSummarysPage_data();
    void pageIsTheSummarysPage();
    void contextMenuPrints_data();
    void contextMenuPrints();
    void cancelChangesNothing();
    void failureIsReported();
    void failedFileKeepsTheEarlierOne();
    void standardDialogInRussian();

private:
    Screen* openResult(const Questionnaire& row);
    void open(QWidget* window);
    void verifyPage(const QString& pdf, const Screen& view, const QPageLayout& layout);

    std::unique_ptr<ScreenSet> set_;
    std::unique_ptr<InTemporaryFolder> folder_;
    bool completed_ = false;
    QPointer<QWidget> shown_;
};

void TestPrint::initTestCase() {
    set_ = std::make_unique<ScreenSet>();
    QVERIFY(set_->NewParticipant(Participant{kLabel.toStdString()}));
}

void TestPrint::init() {
    folder_ = std::make_unique<InTemporaryFolder>();
}

void TestPrint::cleanup() {
    SetPrintDialogStep({});
    if (shown_)
        shown_->hide();
    shown_ = nullptr;
    folder_.reset();
}

void TestPrint::open(QWidget* window) {
    shown_ = window;
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The window system says so first; the application follows within its events.
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// The screen on its result view, every questionnaire brought to its result the first time.
Screen* TestPrint::openResult(const Questionnaire& row) {
    if (!completed_) {
        completed_ = true;
        for (Screen* screen : QuestionnaireScreens(*set_)) {
            if (auto* rating = qobject_cast<RatingScreen*>(screen))
                CompleteRatingPages(rating);
            else
                CompleteQuestionnaire(screen);
        }
    }
    Screen* result = set_->screenOf(row);
    open(result);
    if (!ShowsResultView(result, row))
        qWarning("%s shows no result", qPrintable(result->objectName()));
    return result;
}

void TestPrint::nothingBeforeTheResult_data() {
    QTest::addColumn<int>("entry"); // of the main menu, from the top
    for (size_t entry = 0; entry < kQuestionnaires.size(); ++entry)
        QTest::newRow(std::string(kQuestionnaires[entry]->title).c_str())
            << static_cast<int>(entry);
}

// On a questionnaire under way Ctrl+P and a right click do nothing.
void TestPrint::nothingBeforeTheResult() {
    QFETCH(int, entry);
    ScreenSet fresh;
    fresh.makeAll();
    Screen* s = fresh.screenOf(*kQuestionnaires.at(static_cast<size_t>(entry)));
    open(s);
    QVERIFY(!ShowsResultView(s, QuestionnaireOf(s)));
    DialogSeen seen;
    AnswerDialog(&seen, QString());
    bool menuShown = false;
    const QPointer<QTimer> watch = AnswerNextMenu(
        [&menuShown](QMenu* menu) {
            menuShown = true;
            menu->close();
        },
        200);

    PressPrintKey(s);
    RightClick(s, BackgroundPoint(s));
    QCoreApplication::processEvents();
    delete watch.data();
    QCOMPARE(seen.calls, 0);
    QVERIFY(!menuShown);
    QVERIFY(s->isVisible());
}

void TestPrint::pageIsTheSummarysPage_data() {
    nothingBeforeTheResult_data();
}

// Ctrl+P to a PDF file: one A4 page, portrait, in black and white, named after the result file
// with the participant's label; the page is the questionnaire's page of the summary, word for word,
// and holds the label and every score.
void TestPrint::pageIsTheSummarysPage() {
#ifdef Q_OS_WIN
    QSKIP("pdfinfo and pdftoppm, which read the PDF back, are Linux programs");
#endif
    QFETCH(int, entry);
    Screen* view = openResult(*kQuestionnaires.at(static_cast<size_t>(entry)));
    QVERIFY(ShowsResultView(view, QuestionnaireOf(view)));
    const Questionnaire& target = QuestionnaireOf(view);

    const QString pdf = QDir(folder_->path()).filePath(QStringLiteral("result.pdf"));
    DialogSeen seen;
    AnswerDialog(&seen, pdf);
    PressPrintKey(view);
    QCOMPARE(seen.calls, 1);
    QCOMPARE(seen.parent, view);
    QCOMPARE(seen.colour, QPrinter::GrayScale);
    QCOMPARE(seen.layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(seen.layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(seen.docName,
             QFileInfo(LabelledFile(Text(target.resultFile), kLabel)).completeBaseName());
    // Printing is not saving: the screen stays open and no picture file appears.
    QVERIFY(view->isVisible());
    QCOMPARE(QApplication::activeWindow(), view);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("result.pdf")});

    verifyPage(pdf, *view, seen.layout);
}

void TestPrint::verifyPage(const QString& pdf, const Screen& view, const QPageLayout& layout) {
    bool ok = false;
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf}, &ok);
    QVERIFY(ok);
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    QVERIFY2(pages.hasMatch(), qPrintable(info));
    QCOMPARE(pages.captured(1), QStringLiteral("1"));

    // The same page in the whole summary: the overview, then the questionnaires in the menu's
    // order, every one finished here.
    const ReportData report = GatherReport(&set_->participant(), [this](const Questionnaire& row) {
        return set_->screenOf(row)->outcome();
    });
    QStringList written;
    QString error;
    QVERIFY2(SaveReportFiles(report, &written, &error), qPrintable(error));
    const auto row =
        std::find(kQuestionnaires.begin(), kQuestionnaires.end(), view.questionnaire());
    const int page = 2 + static_cast<int>(row - kQuestionnaires.begin());
    const QString printed = PdfText(pdf);
    QCOMPARE(printed, PdfText(written.at(0), page));
    for (const QString& file : written)
        QFile::remove(file);
    QVERIFY(printed.contains(kLabel));
    const ReportSection section = SectionOf(*view.questionnaire(), view.outcome());
    QVERIFY(!section.outcome.scores.empty() || !section.outcome.deeds.empty());
    for (size_t i = 0; i < section.outcome.scores.size(); ++i) {
        // "№ label [example] score", as the row reads.
        QString row = QStringLiteral("%1 %2").arg(i + 1).arg(Text(section.outcome.scores[i].label));
        if (i < section.examples.size())
            row += QLatin1Char(' ') + Text(section.examples[i]);
        row += QLatin1Char(' ') + QString::number(section.outcome.scores[i].score);
        QVERIFY2(printed.contains(row.simplified()), qPrintable(row));
    }
    for (const DeedLine& deed : section.outcome.deeds)
        QVERIFY2(
            printed.contains(QStringLiteral("%1 %2 из 3").arg(Text(deed.label)).arg(deed.chosen)),
            qPrintable(Text(deed.label)));

    const QString base = QDir(folder_->path()).filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, base},
        &ok);
    QVERIFY(ok);
    const QImage rendered =
        QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!rendered.isNull());
    const QSizeF full = layout.fullRect(QPageLayout::Point).size() * kRenderDpi / 72.0;
    QVERIFY2(
        std::abs(rendered.width() - full.width()) <= 1 &&
            std::abs(rendered.height() - full.height()) <= 1,
        qPrintable(
            QStringLiteral("page rendered %1 x %2").arg(rendered.width()).arg(rendered.height())));
    QVERIFY(rendered.width() < rendered.height());
    // Black on white: no pixel has a colour, and marks stay inside the printable area.
    const QRect area = QRectF(layout.paintRect(QPageLayout::Point).topLeft() * kRenderDpi / 72.0,
                              layout.paintRect(QPageLayout::Point).size() * kRenderDpi / 72.0)
                           .toAlignedRect()
                           .adjusted(-2, -2, 2, 2);
    int dark = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            const QRgb p = rendered.pixel(x, y);
            QVERIFY(std::max({std::abs(qRed(p) - qGreen(p)), std::abs(qGreen(p) - qBlue(p)),
                              std::abs(qRed(p) - qBlue(p))}) <= 6);
            if (qGray(p) < 200) {
                ++dark;
                QVERIFY2(area.contains(x, y),
                         qPrintable(QStringLiteral("a mark at %1, %2").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(dark > 500);
}

void TestPrint::contextMenuPrints_data() {
    nothingBeforeTheResult_data();
}

// A right click on the background of a result view offers «Печать…», which asks where to print.
void TestPrint::contextMenuPrints() {
    QFETCH(int, entry);
    Screen* view = openResult(*kQuestionnaires.at(static_cast<size_t>(entry)));
    QWidget* focus = QApplication::focusWidget();
    DialogSeen seen;
    AnswerDialog(&seen, QString());
    QStringList offered;
    QKeySequence shortcut;
    const QPointer<QTimer> watch = AnswerNextMenu(
        [&](QMenu* menu) {
            QAction* print = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isVisible() && !action->isSeparator()) {
                    offered << action->text();
                    print = action;
                }
            }
            shortcut = print ? print->shortcut() : QKeySequence();
            if (print && offered.size() == 1)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(print).center());
            else
                menu->close();
        },
        5000);
    RightClick(view, BackgroundPoint(view));
    QTRY_VERIFY(!watch);
    QCOMPARE(offered, QStringList{QStringLiteral("Печать…")});
    QCOMPARE(shortcut, QKeySequence(QKeySequence::Print));
    QCOMPARE(seen.calls, 1);
    QCOMPARE(seen.parent, view);
    QCOMPARE(seen.layout.orientation(), QPageLayout::Portrait);
    QVERIFY(view->isVisible());
    QVERIFY(ShowsResultView(view, QuestionnaireOf(view)));
    QCOMPARE(QApplication::focusWidget(), focus);
}

// Cancelling the dialog writes nothing, shows nothing and leaves the result view as it was.
void TestPrint::cancelChangesNothing() {
    Screen* view = openResult(kSpheresOfWork);
    QWidget* focus = QApplication::focusWidget();
    const int result = view->result();
    const QImage before = GrabClientArea(view);
    DialogSeen seen;
    AnswerDialog(&seen, QString());
    bool boxShown = false;
    const QPointer<QTimer> watch = AnswerNextModal(
        [&boxShown](QWidget* modal) {
            boxShown = true;
            modal->close();
        },
        view, 200);
    PressPrintKey(view);
    QCoreApplication::processEvents();
    delete watch.data();
    QCOMPARE(seen.calls, 1);
    QVERIFY(!boxShown);
    QVERIFY(view->isVisible());
    QCOMPARE(view->result(), result);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(GrabClientArea(view), before);
}

// A printer that fails is reported in the error box; the screen stays, and prints again later.
void TestPrint::failureIsReported() {
    Screen* view = openResult(kNowAndLater);
    const QString missing = QDir(folder_->path()).filePath(QStringLiteral("gone/result.pdf"));
    DialogSeen seen;
    AnswerDialog(&seen, missing);
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    AnswerNextErrorBox([&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    PressPrintKey(view);
    AnswerNextErrorBox({});
#ifdef _WIN32
    const QString reason = SystemReason(ERROR_PATH_NOT_FOUND); // the folder is not there
#else
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
#endif
    QCOMPARE(text, QStringLiteral("Не удалось напечатать результат в файл «%1»: %2.")
                       .arg(QDir::toNativeSeparators(missing), reason));
    QCOMPARE(title, QStringLiteral("Ворталис"));
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(view->isVisible());
    QVERIFY(ShowsResultView(view, QuestionnaireOf(view)));
    QVERIFY(!QFileInfo::exists(missing));
    // The keyboard is back on the view: Ctrl+P works again.
    QTRY_COMPARE(QApplication::activeWindow(), view);

    const QString pdf = QDir(folder_->path()).filePath(QStringLiteral("again.pdf"));
    AnswerDialog(&seen, pdf);
    PressPrintKey(view);
    QCOMPARE(seen.calls, 2);
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// A PDF file that cannot be written whole (here the file-size limit, which fails a write half-way
// as a full disk does) is reported with the reason, and the earlier file of that name stays whole
// with nothing left beside it.
void TestPrint::failedFileKeepsTheEarlierOne() {
#ifdef _WIN32
    QSKIP("the failure is made with a file-size limit (setrlimit), which Windows has not");
#else
    Screen* view = openResult(kSpheresOfWork);
    const QString pdf = QDir(folder_->path()).filePath(QStringLiteral("result.pdf"));
    const QByteArray earlier = "%PDF-1.4 the earlier result\n";
    QVERIFY(WriteText(pdf, earlier));
    DialogSeen seen;
    AnswerDialog(&seen, pdf);
    QString text;
    AnswerNextErrorBox([&](QMessageBox& box) {
        text = box.text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    IgnoreFileSizeSignal();
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 16 * 1024; // a page of this result takes some hundred kilobytes
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    PressPrintKey(view);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
    AnswerNextErrorBox({});
    QCOMPARE(seen.calls, 1);
    QCOMPARE(text, QStringLiteral("Не удалось напечатать результат в файл «%1»: %2.")
                       .arg(pdf, QString::fromLocal8Bit(std::strerror(EFBIG))));
    QCOMPARE(ReadAll(pdf), earlier);
    QCOMPARE(Entries(folder_->path()), QStringList{QStringLiteral("result.pdf")});
    QVERIFY(view->isVisible());

    // Without the limit the same print replaces it.
    QTRY_COMPARE(QApplication::activeWindow(), view);
    PressPrintKey(view);
    QCOMPARE(seen.calls, 2);
    QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
    QVERIFY(ReadAll(pdf) != earlier);
    QCOMPARE(Entries(folder_->path()), QStringList{QStringLiteral("result.pdf")});
#endif
}

// Without a replacement the step is Qt's print dialog, in Russian, over the result view, set up
// for the picture; closing it prints nothing.
void TestPrint::standardDialogInRussian() {
#ifdef Q_OS_WIN
    QSKIP("Windows shows its own print dialog, in the system's language, not Qt's");
#endif
    Screen* view = openResult(kHowAreYou);
    QString dialogClass;
    QString title;
    QWidget* parent = nullptr;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPrinter::ColorMode colour = QPrinter::GrayScale;
    QString fileOffered;
    QString browseName;
    AnswerNextModal(
        [&](QWidget* modal) {
            // A PDF file is offered where the pictures go, and the "..." button is named.
            if (auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename")))
                fileOffered = file->text();
            if (auto* browse = modal->findChild<QAbstractButton*>(QStringLiteral("fileBrowser")))
                browseName = QAccessible::queryAccessibleInterface(browse)->text(QAccessible::Name);
            dialogClass = QString::fromLatin1(modal->metaObject()->className());
            title = modal->windowTitle();
            parent = modal->parentWidget();
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                orientation = dialog->printer()->pageLayout().orientation();
                colour = dialog->printer()->colorMode();
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        },
        view);
    PressPrintKey(view);
    QCOMPARE(dialogClass, QStringLiteral("QPrintDialog"));
    QCOMPARE(title, QStringLiteral("Печать"));
    QCOMPARE(parent, view);
    QCOMPARE(orientation, QPageLayout::Portrait);
    QCOMPARE(colour, QPrinter::GrayScale);
    // The temporary folder lies outside the home folder, where Qt's dialog offers the home folder.
    QCOMPARE(
        fileOffered,
        QDir(folder_->path())
            .absoluteFilePath(
                QFileInfo(LabelledFile(Text(kHowAreYou.resultFile), kLabel)).completeBaseName() +
                QStringLiteral(".pdf")));
    QCOMPARE(browseName, QStringLiteral("Выбрать файл"));
    QVERIFY(view->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), view);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

VORTALIS_TEST_MAIN(TestPrint)
#include "tst_print.moc"
