#pragma once

#include <QIcon>
#include <QPixmap>

// The icon of a window that shows none. Qt lends a window without an icon of its own its
// owner's, and a window manager draws the owner's in the title bar of a window that has none:
// an icon with nothing in it is what shows nothing everywhere.
inline QIcon blankWindowIcon() {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}
