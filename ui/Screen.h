// The base of every screen but the main one: a dialog of fixed size laid over the shared
// background picture, shown modally and centred on the screen.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <string_view>

#include "core/Outcome.h"
#include "ui/Pictures.h"

class QImage;
class QScrollArea;
struct Participant;
struct Questionnaire;

// The frame of a window as the screen tables count outer sizes: borders and title bar.
inline constexpr QSize kWindowFrame{16, 38};

// The modal result carried by "Сохранить результат" ("yes").
inline constexpr int kModalResultYes = 6;

// Where windows go on a screen too small for them. A window that fits the available area of its
// screen (the screen less its panels) with its frame is left exactly as it is; one that does not
// keeps its fixed-size client area whole, scrolled inside a window no larger than that area.

// The available area of the screen the window is on.
QRect AvailableArea(const QWidget* window);
// The window's frame: as the window manager drew it once it has, the usual one before that.
QSize FrameOf(const QWidget* window);
// The window size for a client area of `client` pixels in a window of at most `room`: the client
// area itself where it fits, otherwise room enough for the scroll bars (`bars`: the width of the
// vertical one, the height of the horizontal one) that it then needs, and no more than `room`.
QSize ScrolledWindowSize(QSize client, QSize room, QSize bars);
// `wanted`, or the place nearest it that keeps the whole window, frame included, inside the
// available area: the title bar is always on the screen. `size`: the window's size there, when
// it is not its size now.
QPoint WithinArea(const QWidget* window, QPoint wanted, QSize size = QSize());
// Moves a window there.
void PlaceWithin(QWidget* window, QPoint wanted);
// Where centring a window on the available area puts it.
QPoint CentredOnScreen(const QWidget* window);
// Whether the event may come with the window manager's frame newly known (a window is fitted
// again then).
bool FramingEvent(const QEvent* event);
// The height of a frame the program draws around its window itself (Qt's own title bar on a
// Wayland compositor that leaves it to the program); 0 where the desktop draws the frame.
int OwnFrameHeight(const QWidget* window);
// A scroll area for a client area too large for its window: no frame, no keyboard focus of its
// own, scroll bars only where needed, and the control that gets the focus scrolled into view.
QScrollArea* MakeClientScroll(QWidget* parent);
// The client area of a screen (any other window: the window) as drawn now, in device pixels: as
// many pixels as the monitor shows of it.
QImage GrabClientArea(QWidget* screen);

class Screen : public QDialog {
    Q_OBJECT
public:
    // mainScreen: the screen shown again when this one closes (null for screens without a close
    // handler: the reference screen, the refusal notice, the free-choice pop-up). A screen laid
    // out in a form passes no title and no size (an invalid one): the form sets both.
    Screen(QWidget* parent, std::string_view objectName, const QString& title, QSize clientSize,
           QWidget* mainScreen);
    // The screen shown again when this one closes; null where none is.
    QWidget* mainScreen() const { return mainScreen_; }

    // The questionnaire this screen shows; null for the reference screen and the pop-ups.
    const Questionnaire* questionnaire() const { return questionnaire_; }
    // Its "Сохранить результат", shown with the result view and only then; null where it has none.
    QWidget* saveButton() const { return saveButton_; }
    void setSaveButton(QWidget* button) { saveButton_ = button; }
    // How far the participant has come with it, and its result once finished.
    virtual Outcome outcome() const { return {}; }
    // The participant whose answers the screen holds; its files carry the participant's label.
    void setParticipant(const Participant* participant) { participant_ = participant; }
    const Participant* participant() const { return participant_; }
    // Empty without a participant or a label.
    QString participantLabel() const;

    // The client area: every control of the screen is laid on it, at its place in the screen's
    // table. It is the whole window wherever the window fits its screen.
    QWidget* client() const { return client_; }
    // Whether the client area scrolls inside a window too small for it.
    bool scrolled() const;
    // How far the client area is scrolled (nothing where it does not scroll), and scrolling it.
    QPoint clientScroll() const;
    void scrollClientTo(QPoint offset);
    // Once a form has been set up on the client area: the window takes the form's title, size
    // limits, size and colours.
    void adoptForm();

    // Lays a picture under the controls with its corner at this offset from the client area's.
    void setBackground(PictureDrawer picture, QPoint offset);

    // Shows the screen modally, centred on the screen, and returns its modal result.
    int showModally();

    void centreOnScreen();
    // Sizes the window against the available area of its screen (see above) and keeps it inside
    // that area; where it fits, nothing changes.
    void fitToScreen();
    // exec() where the screen was placed by its caller; the window below gets the keyboard back.
    int runModal();

    // Outer height limits (frame included), converted to the client area's.
    void setOuterHeightLimits(int maximum, int minimum);
    void setFixedOuterSize(QSize outer);

    void done(int result) override;

protected:
    // The screen of a questionnaire of the table (QuestionnaireScreen), named as its form is
    // (adoptForm).
    Screen(QWidget* parent, const Questionnaire& questionnaire, const QString& title,
           QSize clientSize, QWidget* mainScreen);
    // Runs once whenever the screen closes, whatever closed it, before it is hidden.
    virtual void FormClose();
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Makes the window the desktop's child of `below`, the window it opens over.
    void BelongTo(QWidget* below);
    void keepLargestHeight();
    void setScrolled(bool scrolled);
    void followWindow();

    QWidget* mainScreen_;
    const Questionnaire* questionnaire_ = nullptr;
    QWidget* saveButton_ = nullptr;
    const Participant* participant_ = nullptr;
    QWidget* client_;
    QScrollArea* scroll_ = nullptr;
    // While the client area scrolls: the size limits the window would have, and the client
    // area's size, which the window would have where it fitted.
    QSize minimum_;
    QSize maximum_;
    QSize fittedFrame_; // the frame counted when the window was last fitted
    // The largest height the window was given where it may be resized between two heights.
    int largestHeight_ = 0;
};
