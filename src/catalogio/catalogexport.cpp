#include "catalogexport.h"

#include "codepage.h"
#include "recordcolumns.h"

bool CatalogExport::write(CatalogFile& file, qint32 recordCount, QIODevice& out,
                          RecordWriter::Format format, CatalogExport& summary) {
    summary = {};
    if (!file.forEachRecord(1, recordCount, [&](qint32, const RecordBytes& bytes) {
            // As export writes it: a 0x00 byte is content to carry, not padding.
            summary.withSpare =
                summary.withSpare ||
                !CodePage::trimmedBlanks(
                     CodePage::decodeStored(bytes.data() + field(Field::Spare).offset,
                                            field(Field::Spare).width))
                     .isEmpty();
            summary.lossy += !RecordColumns::survivesExport(bytes);
            return true;
        }))
        return false;
    RecordWriter writer(out, format, summary.withSpare);
    return file.forEachRecord(1, recordCount, [&](qint32 number, const RecordBytes& bytes) {
        writer.write(number, bytes);
        return true;
    }) && writer.finish();
}
