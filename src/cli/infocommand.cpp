#include "infocommand.h"

#include "commandline.h"
#include "inputcatalog.h"
#include "recordtexts.h"

namespace {

const char* const Help = R"(Usage: katalog info FILE.dat

Prints the number of records in the catalog and the texts the main window shows for the
first record, one per line.

Options:
  -h, --help this text
)";

} // namespace

int infoCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("katalog info"), QString::fromUtf8(Help), {});
    if (!line.parse(arguments, 1, 1))
        return line.status();
    InputCatalog catalog;
    if (!openNamedCatalog(catalog, line.positional().first()))
        return ExitStatus::Failure;
    printOut(QStringLiteral("Records: %1\n").arg(catalog.recordCount()));
    if (catalog.recordCount() == 0)
        return ExitStatus::Ok;
    RecordBytes bytes;
    if (!catalog.file().readRecord(1, bytes)) {
        printError(catalogFailureMessage(catalog.file().failure()));
        return ExitStatus::Failure;
    }
    const RecordBoxTexts b = RecordBoxTexts::of(TransistorRecord::decode(bytes));
    // Every field the main window shows, in record order.
    for (const Field& f : Fields) {
        if (boxName(f.id))
            printOut(QString::fromLatin1(f.name) + QStringLiteral(": ") + b.text(f.id) + u'\n');
    }
    return ExitStatus::Ok;
}
