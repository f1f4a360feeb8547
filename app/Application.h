// What the program sets up before its first screen: title, icon, type face, Qt's own texts.
#pragma once

class QApplication;

void SetUpApplication(QApplication& app);
