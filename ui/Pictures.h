// Pictures delivered with the program, each decoded once and shared by the screens that show it.
#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;
class QRect;

// Draws the rectangle `source` of a picture into `target`.
using PictureDrawer = void (*)(QPainter& painter, const QRect& target, const QRect& source);

// 1920 × 1200, under most screens at their own offsets. The first window that draws it has only
// its own part decoded, so the main screen's first frame waits for no more; the whole picture is
// decoded once, when a part outside that one is first drawn, unless it was prepared before.
void DrawBackground(QPainter& painter, const QRect& target, const QRect& source);
// The reference screen's own; only the part that screen shows is prepared.
void DrawHelpPicture(QPainter& painter, const QRect& target, const QRect& source);

// Starts decoding the part `part` of the background on a thread of its own, for the first window
// that draws it (the main screen) to find it ready.
void StartDecodingBackground(const QRect& part);
// Decodes on that thread what later windows draw: the whole background, then the part `helpPart`
// of the help picture. A window that draws a picture before it is ready waits for it.
void PreparePictures(const QRect& helpPart);
// Whether nothing set going by those two is still being decoded.
bool PicturesPrepared();

const QPixmap& SaveGlyph(); // 24 × 24, on every "Сохранить результат"
QIcon ApplicationIcon();
QIcon HelpGlyph();        // the help button's question mark
QIcon CommandLinkArrow(); // the arrow of every command link: a white arrow in a green disc
