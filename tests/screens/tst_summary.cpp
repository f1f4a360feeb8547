// The summary of results of a scripted participant: its PDF file holds the label, the date, every
// score and note, its pages render in black and white with the type face embedded, its table
// opens in a spreadsheet with every score, and questionnaires not taken are listed as such;
// «Сводка результатов…» on the main menu offers it to print and to save.
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

#include "ScreenTest.h"
#include "TestFiles.h"
#include "app/ScreenSet.h"
#include "deeds/DeedsScreen.h"
#include "menu/MainMenu.h"
#include "output/Print.h"
#include "output/Snapshot.h"
#include "output/Summary.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "values/FreeChoicePopup.h"
#include "values/ValuePairsScreen.h"

namespace {

const QString kLabel = QStringLiteral("Петрова А. <9/Б> & «Ко»");

QString Run(const QString& program, const QStringList& arguments, bool* ok = nullptr) {
    QProcess process;
    process.start(program, arguments);
    const bool done = process.waitForFinished(60000) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = done;
    if (!done)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text with every run of blanks and line breaks made one blank: a table cell may break a line
// anywhere.
QString Flat(QString text) {
    // A line may also break after the hyphen of a compound word.
    text.replace(QStringLiteral("-\n"), QStringLiteral("-"));
    return text.simplified();
}

// The PDF's text in the order it was set, one blank between words.
QString PdfText(const QString& pdf) {
    bool ok = false;
    const QString text = Run(QStringLiteral("pdftotext"), {"-raw", "-enc", "UTF-8", pdf, "-"}, &ok);
    if (!ok)
        FailTest(QStringLiteral("pdftotext read nothing of ") + pdf);
    return Flat(text);
}

// Rates every statement from the current page on with an option of its own, so that the scales
// come out different, and presses each page's button.
void RateAll(RatingScreen* screen, int seed) {
    const auto& pages = screen->sheet().questionnaire().pages;
    for (const RatingPage& page : pages) {
        for (int n = page.first; n < page.first + page.count; ++n)
            Control<QWidget>(screen, QStringLiteral("RadioGroup%1").arg(n))
                ->findChildren<QRadioButton*>()
                .at((n * seed + n / 3) % 6)
                ->setChecked(true);
        Control<QPushButton>(screen, QStringLiteral("Button%1").arg(&page - pages.data() + 2))
            ->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The participant's whole road: every questionnaire finished, each rating one with a seed of its
// own.
void FinishAll(ScreenSet& set) {
    constexpr int kSeeds[] = {5, 7, 11, 13, 17, 19, 23, 29};
    size_t rating = 0;
    for (Screen* screen : QuestionnaireScreens(set)) {
        if (auto* r = qobject_cast<RatingScreen*>(screen))
            RateAll(r, kSeeds[rating++ % std::size(kSeeds)]);
    }
    for (Screen* screen : QuestionnaireScreens(set)) {
        if (!qobject_cast<RatingScreen*>(screen))
            CompleteQuestionnaire(screen);
    }
}

Outcome OutcomeOf(ScreenSet& set, const Questionnaire& row) {
    return set.screenOf(row)->outcome();
}

ReportData ReportOf(ScreenSet& set) {
    return GatherReport(&set.participant(),
                        [&set](const Questionnaire& row) { return OutcomeOf(set, row); });
}

// The fields of the CSV's lines, quotes undone; fails the test on a line that does not end in
// CRLF.
QList<QStringList> CsvRows(const QByteArray& bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        FailTest(QStringLiteral("no byte-order mark"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    if (!text.endsWith(QStringLiteral("\r\n")))
        FailTest(QStringLiteral("the table does not end its last line"));
    QList<QStringList> rows{QStringList{QString()}};
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                rows.last().last() += text.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                rows.last().last() += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            rows.last() << QString();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text.at(i + 1) == QLatin1Char('\n')) {
            ++i;
            rows << QStringList{QString()};
        } else {
            rows.last().last() += c;
        }
    }
    rows.removeLast(); // after the last line break
    return rows;
}

} // namespace

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pdfHoldsEveryScoreAndNote();
    void pagesRenderInBlackAndWhite();
    void typeFaceIsEmbedded();
    void tableOpensWithEveryScore();
    void questionnairesNotTakenAreListed();
    void fileNames_data();
    void fileNames();
    void aFailedSaveKeepsTheEarlierFiles();
    void menuOffersItToSaveAndToPrint();

private:
    std::unique_ptr<ScreenSet> set_;
    std::unique_ptr<InTemporaryFolder> folder_;
    QString pdf_;
    QString csv_;
};

void TestSummary::initTestCase() {
    set_ = std::make_unique<ScreenSet>();
    QVERIFY(set_->NewParticipant(Participant{kLabel.toStdString()}));
    FinishAll(*set_);
}

void TestSummary::init() {
    folder_ = std::make_unique<InTemporaryFolder>();
    QStringList written;
    QString error;
    QVERIFY2(SaveReportFiles(ReportOf(*set_), &written, &error), qPrintable(error));
    QCOMPARE(written.size(), 2);
    pdf_ = QDir(folder_->path()).filePath(written.at(0));
    csv_ = QDir(folder_->path()).filePath(written.at(1));
}

void TestSummary::cleanup() {
    AnswerNextErrorBox({});
    SetPrintDialogStep({});
    folder_.reset();
}

// Every label, score, example line and note of the participant is in the PDF's text, each score
// beside its row.
void TestSummary::pdfHoldsEveryScoreAndNote() {
#ifdef Q_OS_WIN
    QSKIP("pdftotext, pdfinfo, pdftoppm and pdffonts, which read the PDF back, are Linux programs");
#endif
    const QString text = PdfText(pdf_);
    const ReportData report = ReportOf(*set_);
    for (const QString& expected :
         {QStringLiteral("Сводка результатов"), kLabel, Text(report.date)})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    QCOMPARE(report.sections.size(), kQuestionnaires.size());
    int rows = 0;
    for (const ReportSection& section : report.sections) {
        QCOMPARE(section.outcome.progress, Progress::Finished);
        QVERIFY2(text.contains(Flat(Text(section.title))), qPrintable(Text(section.title)));
        for (size_t i = 0; i < section.outcome.scores.size(); ++i) {
            const ScoreLine& line = section.outcome.scores[i];
            QString row = QStringLiteral("%1 %2").arg(i + 1).arg(Text(line.label));
            if (i < section.examples.size())
                row += QLatin1Char(' ') + Text(section.examples[i]);
            row += QLatin1Char(' ') + QString::number(line.score);
            QVERIFY2(text.contains(Flat(row)), qPrintable(row));
            ++rows;
        }
        for (const DeedLine& deed : section.outcome.deeds) {
            const QString row = QStringLiteral("%1 %2 из 3, %3")
                                    .arg(Text(deed.label))
                                    .arg(deed.chosen)
                                    .arg(deed.realised ? "реализовано" : "не реализовано");
            QVERIFY2(text.contains(Flat(row)), qPrintable(row));
            ++rows;
        }
        for (const std::string& paragraph : NoteParagraphs(section.note))
            QVERIFY2(text.contains(Flat(Text(paragraph))), qPrintable(Text(paragraph)));
    }
    // A row per scale of each rating questionnaire, per value and per deed.
    int expectedRows = 0;
    for (Screen* screen : QuestionnaireScreens(*set_)) {
        if (auto* rating = qobject_cast<RatingScreen*>(screen))
            expectedRows += static_cast<int>(rating->sheet().questionnaire().scales.size());
        else
            expectedRows += screen->questionnaire()->kind == QuestionnaireKind::ValuePairs
                                ? kValueCount
                                : kDeedCount;
    }
    QCOMPARE(rows, expectedRows);
    // The scores differ: the marks stand where they should, not everywhere or nowhere.
    QVERIFY(text.count(QStringLiteral("среди высших")) >= 3 * 4 + 2 * 2);
}

// One page of overview and one per questionnaire, A4 portrait, every pixel grey: black on white,
// nothing told by colour.
void TestSummary::pagesRenderInBlackAndWhite() {
#ifdef Q_OS_WIN
    QSKIP("pdftotext, pdfinfo, pdftoppm and pdffonts, which read the PDF back, are Linux programs");
#endif
    const QString base = QDir(folder_->path()).filePath(QStringLiteral("page"));
    bool ok = false;
    Run(QStringLiteral("pdftoppm"), {"-r", "40", "-png", pdf_, base}, &ok);
    QVERIFY(ok);
    QStringList pages = QDir(folder_->path()).entryList({QStringLiteral("page*.png")});
    pages.sort();
    QCOMPARE(pages.size(), 1 + static_cast<qsizetype>(kQuestionnaires.size()));
    for (const QString& name : pages) {
        const QImage page =
            QImage(QDir(folder_->path()).filePath(name)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        // 210 × 297 mm at 40 dots per inch.
        QVERIFY2(qAbs(page.width() - 331) <= 1 && qAbs(page.height() - 468) <= 1,
                 qPrintable(
                     QStringLiteral("%1: %2 x %3").arg(name).arg(page.width()).arg(page.height())));
        int dark = 0;
        int coloured = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                coloured += std::max({qAbs(qRed(p) - qGreen(p)), qAbs(qGreen(p) - qBlue(p)),
                                      qAbs(qRed(p) - qBlue(p))}) > 6;
                dark += qGray(p) < 128;
            }
        }
        QCOMPARE(coloured, 0);
        QVERIFY2(dark > 500, qPrintable(name)); // text and rules on it
        // The margins stay white.
        for (int x = 0; x < page.width(); ++x)
            QVERIFY(qGray(page.pixel(x, 5)) > 250 && qGray(page.pixel(x, page.height() - 6)) > 250);
    }
}

// Every face in the file is embedded; where the program writes in Tahoma, so does the file.
void TestSummary::typeFaceIsEmbedded() {
#ifdef Q_OS_WIN
    QSKIP("pdftotext, pdfinfo, pdftoppm and pdffonts, which read the PDF back, are Linux programs");
#endif
    bool ok = false;
    const QString fonts = Run(QStringLiteral("pdffonts"), {pdf_}, &ok);
    QVERIFY(ok);
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!lines.isEmpty());
    for (const QString& line : lines) {
        // name, type, encoding, emb, sub, uni, object, generation
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 7, qPrintable(line));
        QCOMPARE(columns.at(columns.size() - 5), QStringLiteral("yes"));
    }
    if (TypeFaceFamily() == QLatin1String("Tahoma"))
        QVERIFY2(fonts.contains(QStringLiteral("Tahoma")), qPrintable(fonts));
}

// The table a spreadsheet opens: its header, and a row with the participant, the date and the
// score for every row of every result.
void TestSummary::tableOpensWithEveryScore() {
    const QList<QStringList> rows = CsvRows(ReadAll(csv_));
    QCOMPARE(rows.value(0), (QStringList{"Участник", "Дата", "Опросник", "Состояние", "№", "Строка",
                                         "Балл", "Отметка"}));
    const ReportData report = ReportOf(*set_);
    qsizetype at = 1;
    for (const ReportSection& section : report.sections) {
        for (size_t i = 0; i < section.outcome.scores.size(); ++i, ++at) {
            const QStringList row = rows.value(at);
            QCOMPARE(row.size(), 8);
            QCOMPARE(row.at(0), kLabel);
            QCOMPARE(row.at(1), Text(report.date));
            QCOMPARE(row.at(2), Text(section.title));
            QCOMPARE(row.at(3), QStringLiteral("завершён"));
            QCOMPARE(row.at(4).toInt(), static_cast<int>(i) + 1);
            QCOMPARE(row.at(5), Text(section.outcome.scores[i].label));
            bool number = false;
            QCOMPARE(row.at(6).toInt(&number), section.outcome.scores[i].score);
            QVERIFY(number);
        }
        for (const DeedLine& deed : section.outcome.deeds) {
            const QStringList row = rows.value(at++);
            QVERIFY2(row.value(5).endsWith(Text(deed.label)), qPrintable(row.join(";")));
            QCOMPARE(row.value(6).toInt(), deed.chosen);
            QCOMPARE(row.value(7), deed.realised ? QStringLiteral("реализовано")
                                                 : QStringLiteral("не реализовано"));
        }
    }
    QCOMPARE(rows.size(), at);
}

// A participant part of the way: the overview lists every questionnaire as not started, started
// or finished; only the finished one has a page, and the table a row for each of the others.
void TestSummary::questionnairesNotTakenAreListed() {
#ifdef Q_OS_WIN
    QSKIP("pdftotext, pdfinfo, pdftoppm and pdffonts, which read the PDF back, are Linux programs");
#endif
    ScreenSet set;
    RateAll(set.screenAs<RatingScreen>(kMeansOfWork), 3);
    CompleteRatingPages(set.screenAs<RatingScreen>(kSpheresOfWork), 2); // started
    Control<QPushButton>(set.screenAs<ValuePairsScreen>(kHowAreYou), QStringLiteral("BitBtn1"))
        ->click(); // started
    const ReportData report = ReportOf(set);
    QStringList written;
    QString error;
    QVERIFY2(SaveReportFiles(report, &written, &error), qPrintable(error));
    QCOMPARE(written, (QStringList{"Сводка результатов.pdf", "Сводка результатов.csv"}));
    bool ok = false;
    const QString info = Run(QStringLiteral("pdfinfo"), {written.at(0)}, &ok);
    QVERIFY(ok);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    const QString text = PdfText(written.at(0));
    const std::pair<const Questionnaire*, QString> states[] = {
        {&kNowAndLater, QStringLiteral("не начат")},
        {&kHowAreYou, QStringLiteral("начат, не завершён")},
        {&kSpheresOfWork, QStringLiteral("начат, не завершён")},
        {&kMeansOfWork, QStringLiteral("завершён 2")},
        {&kLevelsOfEducation, QStringLiteral("не начат")},
        {&kIndependenceAtWork, QStringLiteral("не начат")},
    };
    for (const auto& [row, state] : states) {
        const QString line = Flat(Text(SectionOf(*row, {}).title)) + QLatin1Char(' ') + state;
        QVERIFY2(text.contains(line), qPrintable(line));
    }
    QVERIFY(text.contains(QStringLiteral("Участник: без метки")));

    const QList<QStringList> rows = CsvRows(ReadAll(written.at(1)));
    // The heading, the finished one's five scales, a row for each of the others.
    QCOMPARE(rows.size(), 1 + 5 + static_cast<qsizetype>(kQuestionnaires.size()) - 1);
    for (const QStringList& row : rows.mid(1))
        QVERIFY2(row.at(3) == QStringLiteral("завершён") || row.at(6).isEmpty(),
                 qPrintable(row.join(QLatin1Char(';'))));
}

void TestSummary::fileNames_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("none") << QString();
    QTest::newRow("Cyrillic") << QStringLiteral("Ёлкина Е.");
    QTest::newRow("a slash and dots") << QStringLiteral("../9/А");
    QTest::newRow("quotes") << QStringLiteral("\"Вася\" 'В.'");
    QTest::newRow("long") << QString(200, QChar(0x0416));
}

// «Сводка результатов[ — label]» with .pdf and .csv: without a label the bare name, otherwise
// the label's file name; both in the current folder and nowhere else.
void TestSummary::fileNames() {
    QFETCH(QString, label);
    ReportData report = ReportOf(*set_);
    report.label = label.toStdString();
    const QString inside = QDir(folder_->path()).filePath(QStringLiteral("inside"));
    QVERIFY(QDir().mkdir(inside));
    QVERIFY(QDir::setCurrent(inside));
    QStringList written;
    QString error;
    QVERIFY2(SaveReportFiles(report, &written, &error), qPrintable(error));
    const QString pdf = LabelledFile(QStringLiteral("Сводка результатов.pdf"), label);
    const QString csv = LabelledFile(QStringLiteral("Сводка результатов.csv"), label);
    if (label.isEmpty())
        QCOMPARE(pdf, QStringLiteral("Сводка результатов.pdf"));
    else
        QVERIFY(pdf.startsWith(QStringLiteral("Сводка результатов — ")));
    QCOMPARE(written, (QStringList{pdf, csv}));
    QStringList files = Entries(inside);
    files.sort();
    QCOMPARE(files, (QStringList{csv, pdf}));
    QVERIFY(QDir::setCurrent(folder_->path()));
    // Nothing beside the folder: only the earlier summary and the folder itself.
    QCOMPARE(Entries(folder_->path()).size(), 3);
}

// A directory standing where the PDF would go: the error box's text says so, and the files of
// the earlier summary are left as they were.
void TestSummary::aFailedSaveKeepsTheEarlierFiles() {
    const QByteArray earlierCsv = ReadAll(csv_);
    QFile::remove(pdf_);
    QVERIFY(QDir().mkdir(pdf_));
    QStringList written;
    QString error;
    QVERIFY(!SaveReportFiles(ReportOf(*set_), &written, &error));
    QVERIFY(written.isEmpty());
    QVERIFY2(error.contains(QFileInfo(pdf_).fileName()), qPrintable(error));
    QCOMPARE(ReadAll(csv_), earlierCsv);
    QVERIFY(QFileInfo(pdf_).isDir());
}

// Меню → «Сводка результатов…» (Ctrl+P on the main menu): the dialog names the participant and
// each questionnaire's state; «Сохранить» writes the two files and says where, «Печать…» asks
// where to print all the pages.
void TestSummary::menuOffersItToSaveAndToPrint() {
#ifdef Q_OS_WIN
    QSKIP("pdftotext, pdfinfo, pdftoppm and pdffonts, which read the PDF back, are Linux programs");
#endif
    for (const QString& file : {pdf_, csv_})
        QVERIFY(QFile::remove(file));
    set_->mainMenu()->show();
    QVERIFY(QTest::qWaitForWindowActive(set_->mainMenu()));
    // The window system says so first; the application follows within its events.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(set_->mainMenu()));
    QAction* summary = Control<QAction>(set_->mainMenu(), QStringLiteral("N3"));
    QCOMPARE(summary->text(), QStringLiteral("Сводка результатов…"));
    QCOMPARE(summary->shortcut(), QKeySequence(QKeySequence::Print));

    int printedPages = 0;
    SetPrintDialogStep([&printedPages, this](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(folder_->path()).filePath(QStringLiteral("printed.pdf")));
        printedPages = printer.toPage() == 0 ? -1 : printer.toPage();
        return true;
    });
    QString participant;
    QStringList states;
    QString saved;
    AnswerNextModal(
        [&](QWidget* modal) {
            participant = Control<QLabel>(modal, QStringLiteral("Participant"))->text();
            for (size_t i = 1; i <= kQuestionnaires.size(); ++i)
                states << Control<QLabel>(modal, QStringLiteral("State%1").arg(i))->text();
            Control<QPushButton>(modal, QStringLiteral("Save"))->click();
            saved = Control<QLabel>(modal, QStringLiteral("Saved"))->text();
            Control<QPushButton>(modal, QStringLiteral("Print"))->click();
            Control<QPushButton>(modal, QStringLiteral("Close"))->click();
        },
        nullptr);
    QTest::keyClick(set_->mainMenu(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(participant.contains(kLabel));
    QCOMPARE(states, QStringList(static_cast<qsizetype>(kQuestionnaires.size()),
                                 QStringLiteral("завершён")));
    QVERIFY2(saved.contains(QFileInfo(pdf_).fileName()) &&
                 saved.contains(QFileInfo(csv_).fileName()),
             qPrintable(saved));
    QVERIFY(QFileInfo::exists(pdf_));
    QVERIFY(QFileInfo::exists(csv_));
    // The printed document is the saved one, page for page.
    const QString printed = QDir(folder_->path()).filePath(QStringLiteral("printed.pdf"));
    QCOMPARE(PdfText(printed), PdfText(pdf_));
    set_->mainMenu()->hide();
}

VORTALIS_TEST_MAIN(TestSummary)
#include "tst_summary.moc"
