#include "ui/Content.h"

#include <QFile>

QString ContentText(const QString& path) {
    QFile file(QStringLiteral(":/texts/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QStringList ContentLines(const QString& path) {
    return ContentText(path).split(QLatin1Char('\n'));
}
