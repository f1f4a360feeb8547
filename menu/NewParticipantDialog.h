// «Новый участник»: asks for the next participant's label and, where the present participant has
// answered anything, says what serving the next one clears.
#pragma once

#include <QDialog>

class QLineEdit;

// The longest label taken, in characters.
inline constexpr int kMaxLabelLength = 255;

class NewParticipantDialog : public QDialog {
    Q_OBJECT
public:
    // `present`: the present participant's label; `answered`: whether they answered anything.
    NewParticipantDialog(QWidget* parent, const QString& present, bool answered);

    // The label typed, with blanks at its ends dropped and runs of blanks inside made one; empty
    // when none was given.
    QString label() const;

private:
    QLineEdit* edit_;
};

// What the main screen says of a participant: «Участник: <label>».
QString ParticipantLine(const QString& label);
