// On Linux Qt's notification reaches the readers over AT-SPI: nothing more to do.
#include "app/AnnounceSystem.h"

void AnnounceThroughSystem(QWidget*, const QString&) {}
