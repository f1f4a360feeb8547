#include "ui/Forms.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "ui/Fonts.h"

void UseTypeFace(QWidget* form) {
    // Every font is read before any is changed: a control that names only a weight or a size
    // takes the rest from its panel's font, which must still be the form's own.
    std::vector<std::pair<QWidget*, FontSpec>> fonts;
    const auto note = [&fonts](QWidget* control) {
        if (!control->testAttribute(Qt::WA_SetFont))
            return;
        const QFont font = control->font();
        const int px =
            font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
        fonts.emplace_back(control, FontSpec{px, font.bold(), font.underline()});
    };
    note(form);
    for (QWidget* control : form->findChildren<QWidget*>())
        note(control);
    for (const auto& [control, style] : fonts)
        control->setFont(TypeFace(style));
}

void MoveBehindCodeControls(std::initializer_list<QWidget*> formControls) {
    for (QWidget* control : formControls) {
        control->raise();
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        // The focus chain of a window closes on the window; Qt orders only controls that take
        // the focus, so the control goes behind the last of those.
        QWidget* window = control->window();
        QWidget* last = window->previousInFocusChain();
        while (last != window && last->focusPolicy() == Qt::NoFocus)
            last = last->previousInFocusChain();
        if (last != window && last != control && !control->isAncestorOf(last))
            QWidget::setTabOrder(last, control);
    }
}
