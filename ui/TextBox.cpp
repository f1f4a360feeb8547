/*
 * Turns away pasted or dropped data that is null or lists no formats, both when Qt asks and when
 * it inserts.
 */
#include "ui/TextBox.h"

#include <QMimeData>

namespace {

bool HasData(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}

} // namespace

bool TextBox::canInsertFromMimeData(const QMimeData* source) const {
    return HasData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (HasData(source))
        QPlainTextEdit::insertFromMimeData(source);
}
