#pragma once

#include <QRect>

// Window layouts are given in twips; at the standard 96 dots per inch 15 twips make one
// device-independent pixel, and Qt scales those for high-DPI screens itself.
constexpr int twips(int t) {
    return t / 15;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
