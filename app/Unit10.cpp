#include "app/Unit10.h"

#include <QLabel>
#include <QPushButton>

#include "app/Widgets.h"

TForm10::TForm10(QWidget* parent)
    : Screen(parent, "TForm10", QStringLiteral("Отказ"), QSize(329, 156), nullptr) {
    // The notice alone has the usual sizeable frame and no size limits.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(329, 156);
    setSizeGripEnabled(false);
    QPalette red = palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(red);
    setAutoFillBackground(true);

    Label1 = new QLabel(
        QStringLiteral("Для продолжения теста оцените каждый из предложенных вопросов"), client());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 19, 297, 75);
    Label1->setFont(TypeFace(19));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    returnButton_ = MakeButton(client(), QStringLiteral("Button1"), QStringLiteral("Вернуться"),
                               QRect(120, 115, 97, 25), FontSpec{16, false, false});
    returnButton_->setDefault(true);
    connect(returnButton_, &QPushButton::clicked, this, &TForm10::Button1Click);
}

void TForm10::ShowRefusal() {
    returnButton_->setFocus();
    showModally();
}

void TForm10::Button1Click() {
    accept();
}
