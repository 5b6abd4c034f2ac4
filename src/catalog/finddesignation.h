#pragma once

#include "catalog/catalogfile.h"

#include <QString>

// Find in the main window: the lowest-numbered record from 1 to recordCount whose trimmed,
// upper-cased designation equals wanted exactly. wanted is compared as given (the caller
// upper-cases it and keeps any blanks the user typed). Returns 0 when no record matches and
// -1 on a read error (the file's errorString() then says why).
qint32 findDesignation(CatalogFile& file, qint32 recordCount, const QString& wanted);
