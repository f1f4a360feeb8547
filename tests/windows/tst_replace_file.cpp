// The save on Windows: a new or earlier file replaced whole through a hidden file beside it, and
// every failure told in the system's words, with Windows' separators, the earlier file intact and
// nothing left behind.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <windows.h>

#include "ScreenTest.h"
#include "output/Snapshot.h"
#include "tests/screens/TestFiles.h"
#include "tests/windows/SystemReason.h"

namespace {

const QString kName = QStringLiteral("Результат «Перекрёсток – средства труда».bmp");

const wchar_t* Wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

DWORD Attributes(const QString& path) {
    return ::GetFileAttributesW(Wide(QDir::toNativeSeparators(path)));
}

} // namespace

class TestReplaceFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void replaces_data();
    void replaces();
    void failures_data();
    void failures();

private:
    QString start_;
    std::unique_ptr<QTemporaryDir> dir_;
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

void TestReplaceFile::init() {
    start_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
}

void TestReplaceFile::cleanup() {
    if (held_ != INVALID_HANDLE_VALUE)
        ::CloseHandle(held_);
    held_ = INVALID_HANDLE_VALUE;
    ::SetFileAttributesW(Wide(QDir::toNativeSeparators(dir_->filePath(kName))),
                         FILE_ATTRIBUTE_NORMAL);
    QDir::setCurrent(start_);
    dir_.reset();
}

void TestReplaceFile::replaces_data() {
    QTest::addColumn<QByteArray>("earlier");
    QTest::newRow("new file") << QByteArray();
    // Longer than the new one, so a save that did not truncate would leave a tail.
    QTest::newRow("earlier, longer file") << QByteArray(70000, 'x');
}

// The bytes stand under the name, the file is an ordinary one (not hidden like its temporary),
// and the folder holds nothing else.
void TestReplaceFile::replaces() {
    QFETCH(QByteArray, earlier);
    if (!earlier.isEmpty())
        QVERIFY(WriteText(kName, earlier));
    const QByteArray bytes = QByteArray("BM") + QByteArray(4096, '\x7f');
    QString error;
    QVERIFY2(WriteSnapshotFile(kName, bytes, &error), qPrintable(error));
    QCOMPARE(ReadAll(kName), bytes);
    QCOMPARE(Entries(dir_->path()), QStringList{kName});
    const DWORD attributes = Attributes(kName);
    QVERIFY(attributes != INVALID_FILE_ATTRIBUTES);
    QCOMPARE(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), DWORD(0));
    // And once more over the file just written.
    QVERIFY2(WriteSnapshotFile(kName, "BM", &error), qPrintable(error));
    QCOMPARE(ReadAll(kName), QByteArray("BM"));
    QCOMPARE(Entries(dir_->path()), QStringList{kName});
}

enum class Failure { ReadOnlyFile, FolderOfThatName, HeldOpen, NoSuchFolder };
Q_DECLARE_METATYPE(Failure)

void TestReplaceFile::failures_data() {
    QTest::addColumn<Failure>("failure");
    QTest::newRow("read-only file") << Failure::ReadOnlyFile;
    QTest::newRow("a folder of that name") << Failure::FolderOfThatName;
    QTest::newRow("held open by another program") << Failure::HeldOpen;
    QTest::newRow("folder missing") << Failure::NoSuchFolder;
}

// The error box's text names the file as Windows writes paths and gives the system's reason; the
// earlier file stays as it was and no temporary file is left.
void TestReplaceFile::failures() {
    QFETCH(Failure, failure);
    const QByteArray earlier("the earlier picture");
    QString name = kName;
    DWORD code = ERROR_ACCESS_DENIED;
    switch (failure) {
    case Failure::ReadOnlyFile:
        QVERIFY(WriteText(kName, earlier));
        QVERIFY(::SetFileAttributesW(Wide(QDir::toNativeSeparators(dir_->filePath(kName))),
                                     FILE_ATTRIBUTE_READONLY));
        break;
    case Failure::FolderOfThatName:
        QVERIFY(QDir().mkdir(kName));
        QVERIFY(WriteText(kName + QStringLiteral("/inside"), earlier));
        break;
    case Failure::HeldOpen:
        QVERIFY(WriteText(kName, earlier));
        // As a viewer that opened it without sharing it.
        held_ = ::CreateFileW(Wide(QDir::toNativeSeparators(dir_->filePath(kName))), GENERIC_READ,
                              0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held_ != INVALID_HANDLE_VALUE);
        code = ERROR_SHARING_VIOLATION;
        break;
    case Failure::NoSuchFolder:
        name = QStringLiteral("missing/") + kName;
        code = ERROR_PATH_NOT_FOUND;
        break;
    }
    QString error;
    QVERIFY(!WriteSnapshotFile(name, "BM", &error));
    const QString named = QDir::toNativeSeparators(dir_->path() + QLatin1Char('/') + name);
    QCOMPARE(error,
             QStringLiteral("Cannot create file \"%1\". %2.").arg(named, SystemReason(code)));
    QVERIFY(!error.contains(QLatin1Char('/')));

    if (held_ != INVALID_HANDLE_VALUE)
        ::CloseHandle(held_);
    held_ = INVALID_HANDLE_VALUE;
    if (failure == Failure::FolderOfThatName)
        QCOMPARE(ReadAll(kName + QStringLiteral("/inside")), earlier);
    else if (failure != Failure::NoSuchFolder)
        QCOMPARE(ReadAll(kName), earlier);
    QCOMPARE(Entries(dir_->path()),
             failure == Failure::NoSuchFolder ? QStringList() : QStringList{kName});
}

VORTALIS_TEST_MAIN(TestReplaceFile)
#include "tst_replace_file.moc"
