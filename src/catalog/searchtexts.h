#pragma once

#include "catalog/transistorrecord.h"

#include <QString>

// The result line of the parameter search, which the search window lists and katalog search
// prints.
namespace SearchTexts {

QString resultLine(const TransistorRecord& record);

} // namespace SearchTexts
