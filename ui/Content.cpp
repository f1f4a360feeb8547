#include "ui/Content.h"

#include <QFile>

QString ContentText(const QString& path) {
    QFile file(QStringLiteral(":/texts/") + path);
    // Every text is compiled into the program: one that is not there is a fault of the build or
    // of a table, which would otherwise show as an empty box. The screens read their texts as they
    // are made, at start-up.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s: no such text among the program's resources", qPrintable(file.fileName()));
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QStringList ContentLines(const QString& path) {
    return ContentText(path).split(QLatin1Char('\n'));
}
