#pragma once

#include <QString>

// The search window's own wording: its status line and its two messages, and the number of
// results at which a search stops.
namespace SearchWindowTexts {

inline constexpr int ResultLimit = 5000;

QString initialStatus();
QString scanStartedStatus();
QString scanRunningStatus(qint16 count);
QString scanFinishedStatus(qint16 count);

QString fragmentTooShortMessage();
QString resultLimitMessage();

} // namespace SearchWindowTexts
