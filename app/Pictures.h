// Pictures delivered with the program, each decoded once and shared by the screens that show it.
#pragma once

#include <QIcon>
#include <QPixmap>

const QPixmap& BackgroundPicture(); // 1920 × 1200, under most screens at their own offsets
const QPixmap& HelpPicture();       // the reference screen's own, decoded when first shown
const QPixmap& SaveGlyph();         // 24 × 24, on every "Сохранить результат"
QIcon ApplicationIcon();
QIcon HelpGlyph(); // the help button's question mark
