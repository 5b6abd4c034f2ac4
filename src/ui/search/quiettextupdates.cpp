#include "ui/search/quiettextupdates.h"

QuietTextUpdates::QuietTextUpdates(const QObject* control) {
    s_control = control;
    s_previous = QAccessible::installUpdateHandler(&QuietTextUpdates::filter);
}

QuietTextUpdates::~QuietTextUpdates() {
    QAccessible::installUpdateHandler(s_previous);
    s_control = nullptr;
    s_previous = nullptr;
}

void QuietTextUpdates::filter(QAccessibleEvent* event) {
    const bool textChange =
        event->type() == QAccessible::TextUpdated || event->type() == QAccessible::TextInserted ||
        event->type() == QAccessible::TextRemoved || event->type() == QAccessible::TextCaretMoved;
    if (textChange && event->object() == s_control)
        return;
    passOn(event);
}

void QuietTextUpdates::passOn(QAccessibleEvent* event) {
    if (s_previous) {
        s_previous(event);
        return;
    }
    // No handler before this one: the event goes to the platform's screen reader bridge,
    // which QAccessible reaches by itself only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&QuietTextUpdates::filter);
}
