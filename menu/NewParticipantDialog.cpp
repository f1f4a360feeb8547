/*
 * Builds a dialog from top to bottom: a warning if there are answers to lose, the label field, a
 * note with today's date, and the two buttons. It changes no participant itself: the main menu
 * runs it, and only after acceptance reads label() and serves the next one.
 */
#include "menu/NewParticipantDialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "output/Summary.h"

NewParticipantDialog::NewParticipantDialog(QWidget* parent, const QString& present, bool answered)
    : QDialog(parent) {
    setObjectName(QStringLiteral("NewParticipant"));
    setWindowTitle(QStringLiteral("Новый участник"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    if (answered) {
        const QString whose = present.isEmpty() ? QStringLiteral("этого участника")
                                                : QStringLiteral("участника «%1»").arg(present);
        // Both arguments go in with one call, so a "%2" typed into the present label stays as it
        // is instead of being replaced by the folder.
        const QString text =
            QStringLiteral("Ответы и результаты %1 будут удалены из программы, и все опросники "
                           "начнутся заново. Сохранённые файлы останутся в папке «%2».")
                .arg(whose, QDir::toNativeSeparators(QDir::currentPath()));
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("WarningIcon"));
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon);
        auto* warning = new QLabel(text, this);
        warning->setObjectName(QStringLiteral("Warning"));
        // The text holds a typed label and a path; as plain text, angle brackets in them are shown
        // and not read as markup.
        warning->setTextFormat(Qt::PlainText);
        warning->setWordWrap(true);
        // A wrapping label can shrink to a narrow, tall column; this width keeps the lines
        // readable.
        warning->setMinimumWidth(420);
        row->addWidget(warning, 1);
        layout->addLayout(row);
        // A screen reader reads it as the dialog opens, as it reads a message box.
        setAccessibleDescription(text);
    }

    auto* prompt =
        new QLabel(QStringLiteral("&Имя, инициалы или код участника (необязательно):"), this);
    prompt->setObjectName(QStringLiteral("Prompt"));
    layout->addWidget(prompt);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("LabelEdit"));
    edit_->setMaxLength(kMaxLabelLength);
    edit_->setClearButtonEnabled(true);
    // The buddy makes the prompt's mnemonic move the focus to the field, so the field has to exist
    // first.
    prompt->setBuddy(edit_);
    layout->addWidget(edit_);

    auto* about = new QLabel(
        QStringLiteral("Дата: %1 Метка хранится только в памяти программы: она войдёт в имена "
                       "файлов результатов и в сводку, пока не придёт следующий участник.")
            .arg(DateText(QDate::currentDate())),
        this);
    about->setObjectName(QStringLiteral("About"));
    about->setWordWrap(true);
    about->setTextFormat(Qt::PlainText);
    layout->addWidget(about);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    QPushButton* start = buttons->addButton(QStringLiteral("Начать"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("Start"));
    // Enter in the field presses this button, and an empty field is accepted too.
    start->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The dialog keeps the size its layout asks for, with or without the warning, and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit_->setFocus();
}

QString NewParticipantDialog::label() const {
    // The length limit applies to the typed text, and this can only shorten it. Blanks alone give
    // an empty label, which the main menu treats as none.
    return edit_->text().simplified();
}

// An empty label would leave the bare prefix, so the main menu shows the line only for a label
// that is not empty.
QString ParticipantLine(const QString& label) {
    return QStringLiteral("Участник: %1").arg(label);
}
