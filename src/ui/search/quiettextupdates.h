#pragma once

#include <QAccessible>

class QObject;

// While it lives, a screen reader is not told of each change of one control's text; every
// other accessibility event passes on as usual. The search rewrites its status line for every
// match: thousands of text events would flood a screen reader and, sent over the bus, cost
// more than the search itself. The progress bar still says how far the search is, and the
// closing status, written after the scan, is told as usual.
class QuietTextUpdates {
public:
    explicit QuietTextUpdates(const QObject* control);
    ~QuietTextUpdates();
    QuietTextUpdates(const QuietTextUpdates&) = delete;
    QuietTextUpdates& operator=(const QuietTextUpdates&) = delete;

private:
    static void filter(QAccessibleEvent* event);
    // Hands an event on to where it would have gone without the filter.
    static void passOn(QAccessibleEvent* event);

    static inline const QObject* s_control = nullptr;
    static inline QAccessible::UpdateHandler s_previous = nullptr;
};
