#include "catalogexport.h"

#include "recordcolumns.h"

bool CatalogExport::write(CatalogFile& file, qint32 recordCount, QIODevice& out,
                          RecordWriter::Format format, CatalogExport& summary) {
    summary = {};
    if (!file.forEachRecord(1, recordCount, [&](qint32, const RecordBytes& bytes) {
            summary.withKind = summary.withKind || RecordColumns::holdsKind(bytes);
            summary.withSpare = summary.withSpare || RecordColumns::holdsOtherSpare(bytes);
            summary.lossy += !RecordColumns::survivesExport(bytes);
            return true;
        }))
        return false;
    RecordWriter writer(out, format,
                        {.withKind = summary.withKind, .withSpare = summary.withSpare});
    return file.forEachRecord(1, recordCount, [&](qint32 number, const RecordBytes& bytes) {
        writer.write(number, bytes);
        return true;
    }) && writer.finish();
}
