#include "ui/Style.h"

#include "ui/Pictures.h"

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // Every command link asks for its arrow as it is made; the platform's style would read the
    // whole icon theme for the first of them, before the first frame.
    if (icon == SP_CommandLink)
        return CommandLinkArrow();
    return QProxyStyle::standardIcon(icon, option, widget);
}
