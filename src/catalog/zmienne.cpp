#include "catalog/zmienne.h"

bool Zmienne::openCatalog(const QString& path) {
    if (!CatalogFile.open(path, true))
        return false;
    const qint64 length = CatalogFile.length();
    RecordCount = recordCountForLength(std::max<qint64>(length, 0));
    return true;
}
