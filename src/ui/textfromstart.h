#pragma once

#include <QLineEdit>

// Writes a text the program made into a box: a text longer than the box shows its start, as
// a number or designation is read, not the end that the cursor would otherwise scroll to.
inline void setTextFromStart(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}
