#include "output/Snapshot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "core/Participant.h"
#include "output/BmpWriter.h"
#include "output/JpegWriter.h"
#include "output/ReplaceFile.h"
#include "output/ScreenCapture.h"
#include "ui/MessageBox.h"
#include "ui/Screen.h"
#include "ui/Text.h"

namespace {

constexpr int kJpegQuality = 100;

QString StreamWriteError() {
    return QStringLiteral("Stream write error.");
}

// The current directory as the process knows it. When it has been removed, getcwd() fails and
// Qt gives an empty path; the kernel still names the directory the process is in.
QString CurrentDirectory() {
    QString current = QDir::currentPath();
    if (!current.isEmpty())
        return current;
    QString gone = QFile::symLinkTarget(QStringLiteral("/proc/self/cwd"));
    const QLatin1String deleted(" (deleted)");
    if (gone.endsWith(deleted))
        gone.chop(deleted.size());
    return gone;
}

// The path of the file as the error box names it. When the current directory cannot be named
// (its path is longer than the system lets a program read), the box names the file as far as it
// could and says so, rather than showing a bare name as if it stood in no folder.
QString NamedPath(const QString& path) {
    if (QDir::isAbsolutePath(path))
        return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path));
    const QString folder = CurrentDirectory();
    if (folder.isEmpty())
        return QStringLiteral("\"%1\" (its folder could not be named)")
            .arg(QDir::toNativeSeparators(path));
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(folder + QLatin1Char('/') + path));
}

QString CannotCreate(const QString& path, QString reason) {
    while (!reason.isEmpty() && (reason.endsWith(QLatin1Char('.')) || reason.back().isSpace()))
        reason.chop(1);
    return QStringLiteral("Cannot create file %1. %2.").arg(NamedPath(path), reason);
}

// The whole screen with the window's client area shown from its top-left corner. On a screen too
// small for the window, the focus on "Сохранить результат" has scrolled the client area down to
// it, away from the heading and the table: they are brought into view and drawn before the
// screen is read, and the client area goes back where it was after.
QImage GrabWholeScreenFromTop(QWidget* screen) {
    auto* owner = qobject_cast<Screen*>(screen);
    if (!owner || owner->clientScroll().isNull())
        return GrabWholeScreen(screen);
    const QPoint kept = owner->clientScroll();
    owner->scrollClientTo(QPoint(0, 0));
    owner->repaint();
    WaitUntilShown(owner);
    QImage shot = GrabWholeScreen(screen);
    owner->scrollClientTo(kept);
    return shot;
}

} // namespace

QString LabelledFile(const QString& name, const QString& label) {
    if (label.isEmpty())
        return name;
    return QString::fromStdString(LabelledFileName(name.toStdString(), label.toStdString()));
}

QString ResultFile(const QWidget* screen, const Questionnaire& questionnaire) {
    const auto* owner = qobject_cast<const Screen*>(screen);
    return LabelledFile(Text(questionnaire.resultFile),
                        owner ? owner->participantLabel() : QString());
}

bool ShowsResultView(const QWidget* screen, const Questionnaire&) {
    const auto* owner = qobject_cast<const Screen*>(screen);
    const QWidget* save = owner ? owner->saveButton() : nullptr;
    return save && save->isVisibleTo(screen);
}

bool WriteSnapshotFile(const QString& path, const QByteArray& bytes, QString* error) {
    ReplaceFailure failure;
    if (ReplaceFileContents(path, bytes, &failure))
        return true;
    *error = failure.notCreated ? CannotCreate(path, failure.reason) : StreamWriteError();
    return false;
}

bool WriteBmp(const QImage& picture, const QString& path, QString* error) {
    const QByteArray file = EncodeBmp(picture);
    if (file.isEmpty()) {
        *error = StreamWriteError();
        return false;
    }
    return WriteSnapshotFile(path, file, error);
}

bool WriteJpeg(const QImage& picture, const QString& path, QString* error) {
    QByteArray file;
    QString reason;
    if (!EncodeJpeg(picture, kJpegQuality, &file, &reason)) {
        qWarning("JPEG picture not encoded: %s", qPrintable(reason));
        *error = StreamWriteError();
        return false;
    }
    return WriteSnapshotFile(path, file, error);
}

bool SaveSnapshot(QWidget* screen, const Questionnaire& questionnaire) {
    const QString file = ResultFile(screen, questionnaire);
    QString error;
    const bool written = questionnaire.resultKind == SnapshotKind::ClientArea
                             ? WriteBmp(GrabClientArea(screen), file, &error)
                             : WriteJpeg(GrabWholeScreenFromTop(screen), file, &error);
    if (!written)
        ShowErrorBox(screen, error);
    return written;
}
