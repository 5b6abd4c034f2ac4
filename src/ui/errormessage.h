#pragma once

#include <QMessageBox>

// The title of the program's error boxes.
inline const QString ErrorTitle = QStringLiteral("Błąd!");

// The program's "Błąd!" box, with one OK button. Its text may carry what the user typed, a
// designation or a file name, so it is always plain text: Qt would otherwise take a text such
// as "<u>AB" for rich text and underline it.
inline void showErrorMessage(QMessageBox::Icon icon, const QString& text, QWidget* owner) {
    QMessageBox box(icon, ErrorTitle, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
