#pragma once

#include <QFont>

// The program's dialog font: Liberation Sans (metrically Arial) at 8 points, small enough
// that every caption fits the fixed layouts of the windows.
inline QFont dialogFont() {
    return QFont(QStringLiteral("Liberation Sans"), 8);
}
