#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// Whether a window icon is set and draws nothing: a tool window's, which must neither be its
// owner's nor leave the window manager to draw the owner's.
inline bool isBlankIcon(const QIcon& icon) {
    if (icon.isNull())
        return false;
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}
