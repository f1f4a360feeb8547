/*
 * Ties each questionnaire screen to the fixed name of its result file, and saves the screen's
 * picture under that name. The screen's object name is the only key: saving looks it up in a
 * constant table and stops with false, nothing drawn or written, when it has no row.
 */
#include "app/Snapshot.h"

#include <QDir>
#include <QImage>
#include <QWidget>

#include "app/MessageBox.h"

namespace {

const SnapshotTarget kTargets[] = {
    {"TForm2", QStringLiteral("Результат Опросник-шутка «Как поживаешь».jpg"),
     SnapshotKind::WholeScreen},
    {"TForm3", QStringLiteral("Результат Опросник «Перекрёсток - сферы труда».bmp"),
     SnapshotKind::ClientArea},
    {"TForm4", QStringLiteral("Результат «Перекрёсток – средства труда».bmp"),
     SnapshotKind::ClientArea},
    {"TForm5", QStringLiteral("Результаты Опросник-шутка «Сейчас и потом».bmp"),
     SnapshotKind::ClientArea},
    {"TForm6", QStringLiteral("Результат «Перекресток – уровни профессионального образования».bmp"),
     SnapshotKind::ClientArea},
    {"TForm8", QStringLiteral("Результат «Перекресток – уровни самостоятельности в труде».bmp"),
     SnapshotKind::ClientArea},
};

} // namespace

// Matches the whole name, case included; null means no row. The pointer leads into the static
// table, so callers neither free it nor outlive it.
const SnapshotTarget* FindSnapshotTarget(const QString& screen) {
    for (const SnapshotTarget& target : kTargets) {
        if (screen == QLatin1String(target.screen))
            return &target;
    }
    return nullptr;
}

bool SaveSnapshot(QWidget* screen) {
    const SnapshotTarget* target = FindSnapshotTarget(screen->objectName());
    if (!target)
        return false;
    // Placeholder until the snapshot writer lands: the client area through Qt's BMP writer.
    const QImage picture = screen->grab().toImage();
    return picture.save(QDir::current().absoluteFilePath(target->fileName), "BMP");
}
