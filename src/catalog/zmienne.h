#pragma once

#include "catalog/catalogfile.h"

#include <QString>

// The state every window shares for the whole run: the open catalog, its record count, and
// the record picked in the search window waiting to be shown.
class Zmienne {
public:
    static inline const QString CatalogFileName = QStringLiteral("katalog.dat");

    // Opens the catalog (creating it empty when missing) and counts its records. On failure
    // errorString() names the file and the reason.
    bool openCatalog(const QString& path = CatalogFileName);
    QString errorString() const { return catalogFailureText(CatalogFile.failure()); }

    class CatalogFile CatalogFile;
    qint32 RecordCount = 0;
    qint32 PickedRecord = 0;
    bool PickPending = false;
};
