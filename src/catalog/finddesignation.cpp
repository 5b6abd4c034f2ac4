#include "catalog/finddesignation.h"

qint32 findDesignation(CatalogFile& file, qint32 recordCount, const QString& wanted) {
    qint32 found = 0;
    DesignationBuffer buffer;
    const bool read = file.forEachRecord(1, recordCount, [&](qint32 number, const RecordBytes& r) {
        if (comparableDesignation(r, buffer) != wanted)
            return true;
        found = number;
        return false;
    });
    return read ? found : -1;
}
