// On Linux Qt's notification reaches the readers over AT-SPI: nothing more to do.
#include "ui/AnnounceSystem.h"

void AnnounceThroughSystem(QWidget*, const QString&) {}
