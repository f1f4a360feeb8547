// The real program on a real (virtual) X screen: its main window appears, titled and sized.
#include <QProcess>
#include <QtTest>

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class Program : public QObject {
    Q_OBJECT
private slots:
    void mainWindowAppears() {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(VORTALIS_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window = Run("xdotool", {"search", "--onlyvisible", "--name", "^Ворталис$"}))
                 .isEmpty(),
            30000);
        window = window.section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(Run("xdotool", {"getwindowname", window}), QStringLiteral("Ворталис"));
        const QString geometry = Run("xdotool", {"getwindowgeometry", "--shell", window});
        QMap<QString, int> values;
        for (const QString& line : geometry.split(QLatin1Char('\n')))
            values[line.section(QLatin1Char('='), 0, 0)] =
                line.section(QLatin1Char('='), 1).toInt();
        // Without a window manager there is no frame: the window is the client area, 1186 wide,
        // and 831 high below a menu bar.
        QCOMPARE(values.value("WIDTH"), 1186);
        QVERIFY2(values.value("HEIGHT") > 831 && values.value("HEIGHT") < 831 + 40,
                 qPrintable(geometry));
        // Centred on the 1920 × 1200 screen.
        QVERIFY(qAbs(values.value("X") - (1920 - 1186) / 2) <= 1);
        program.terminate();
        program.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(Program)
#include "tst_program.moc"
