#pragma once

#include <QStringView>

#include <optional>

enum class Polarity { NPN, PNP, Any };

// The polarity a record's Pol text names: its first three characters exactly "NPN" or "PNP",
// in capitals, the rest being the material. Any other text names none, and such a record is
// found only by a search for any polarity. Both programs read a record's polarity this way.
std::optional<Polarity> recordPolarity(QStringView pol);
