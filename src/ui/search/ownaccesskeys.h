#pragma once

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Keeps a tool window's access keys to itself. While a tool window is active, Qt hands Alt
// with a letter to the shortcuts of the window that owns it (so that a palette leaves its
// main window's keys working): shown beside the main window, the search window's Alt+N would
// press the main window's "Next" and Alt+K would end the program. Installed on the window,
// this takes every Alt key before the shortcut map sees it and presses the window's own
// button whose caption marks that letter; other Alt keys do nothing.
class OwnAccessKeys : public QObject {
public:
    explicit OwnAccessKeys(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* buttonFor(const QKeyEvent& key) const;

    QWidget* window_;
};
