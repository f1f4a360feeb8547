// Texts delivered with the program, compiled in as resources under ":/texts/".
#pragma once

#include <QString>
#include <QStringList>

// The whole text of a file, without its final line break ("spheres/instruction.txt"). A file that
// is not among the resources stops the program with its name.
QString ContentText(const QString& path);
// The lines of a file, one entry per line.
QStringList ContentLines(const QString& path);
