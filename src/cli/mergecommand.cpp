#include "mergecommand.h"

#include "atomicfile.h"
#include "catalogimport.h"
#include "catalogmerge.h"
#include "commandline.h"
#include "descriptordevice.h"
#include "inputcatalog.h"

#include <QBuffer>

#include <unistd.h>

namespace {

// Reads every record of a catalog into the merge, saying why on standard error when it cannot.
template <typename Add> bool readCatalog(const QString& path, Add&& add) {
    InputCatalog catalog;
    if (!openNamedCatalog(catalog, path))
        return false;
    if (catalog.length() % RecordSize != 0)
        printError(QStringLiteral("warning: %1: ends in a part-record of %2 bytes, %3")
                       .arg(path)
                       .arg(catalog.length() % RecordSize)
                       .arg(catalog.length() % RecordSize > RecordSize / 2
                                ? QStringLiteral("taken as a record filled with blanks and zeros")
                                : QStringLiteral("ignored")));
    if (catalog.file().forEachRecord(1, catalog.recordCount(),
                                     [&](qint32, const RecordBytes& record) {
                                         add(record);
                                         return true;
                                     }))
        return true;
    printError(catalogFailureMessage(catalog.file().failure()));
    return false;
}

// The records of a CSV table, checked as import checks them.
bool readTable(const QString& path, CatalogMerge& merge) {
    const int descriptor = openInputFile(path);
    if (descriptor < 0)
        return false;
    DescriptorDevice csv(descriptor, QIODevice::ReadOnly);
    QBuffer records;
    records.open(QIODevice::WriteOnly);
    const CatalogImport imported = CatalogImport::read(csv, records);
    ::close(descriptor);
    if (!reportImport(path, imported))
        return false;
    const QByteArray& bytes = records.data();
    for (qsizetype at = 0; at + RecordSize <= bytes.size(); at += RecordSize) {
        RecordBytes record;
        std::copy_n(bytes.constData() + at, RecordSize, record.begin());
        merge.addExtra(record);
    }
    return true;
}

int run(const CommandLine& line) {
    if (!line.isSet(QStringLiteral("o")))
        return line.usageError(QStringLiteral("the output catalog is missing (-o OUT.dat)"));

    const QString base = line.positional()[0];
    const QString extra = line.positional()[1];
    const QString output = line.value(QStringLiteral("o"));
    AtomicFile out(output);
    if (!out.open(line.isSet(QStringLiteral("force")), {base, extra})) {
        printError(out.errorString());
        return ExitStatus::Failure;
    }
    CatalogMerge merge(base, extra);
    if (!readCatalog(base, [&](const RecordBytes& record) { merge.addBase(record); }))
        return ExitStatus::Failure;
    const bool extraIsTable = extra.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    if (!(extraIsTable
              ? readTable(extra, merge)
              : readCatalog(extra, [&](const RecordBytes& record) { merge.addExtra(record); })))
        return ExitStatus::Failure;

    for (const QString& conflict : merge.conflicts())
        printError(conflict);
    for (const QString& part : merge.repeated())
        printError(QStringLiteral("note: %1: %2 comes again; its first record was taken")
                       .arg(extra, part));
    if (!merge.baseSorted() && merge.added() > 0)
        printError(QStringLiteral("note: %1 is not in order of designation: the %2 added "
                                  "part(s) are at the end")
                       .arg(base)
                       .arg(merge.added()));
    merge.write(out.device()); // a failed write is told by the commit
    if (!out.commit()) {
        printError(out.errorString());
        return ExitStatus::Failure;
    }
    printError(QStringLiteral("%1 records written to %2: %3 added, %4 filled (%5 values), %6 "
                              "disagreement(s)")
                   .arg(merge.records())
                   .arg(output)
                   .arg(merge.added())
                   .arg(merge.filledParts())
                   .arg(merge.filledValues())
                   .arg(merge.conflicts().size()));
    return merge.conflicts().isEmpty() ? ExitStatus::Ok : ExitStatus::Findings;
}

} // namespace

Command mergeCommand() {
    return {
        .name = QStringLiteral("merge"),
        .synopsis = {QStringLiteral(
            "katalog merge BASE.dat EXTRA.csv|EXTRA.dat -o OUT.dat [--force]")},
        .summary = QStringLiteral("BASE with the parts and values it lacks from EXTRA"),
        .description =
            {paragraph(QStringLiteral("Writes a catalog that holds every part of BASE.dat and "
                                      "adds what EXTRA knows besides.")),
             paragraph(QStringLiteral(
                 "EXTRA is a CSV table when its name ends in .csv (any case), read and checked "
                 "as 'katalog import' reads one, and a catalog otherwise. Parts are the same "
                 "when their designations are, trimmed of blanks and compared without regard to "
                 "case.")),
             item(QStringLiteral("-"), QStringLiteral("A part EXTRA has and BASE lacks is added.")),
             item(QStringLiteral("-"),
                  QStringLiteral("A part both have keeps every known value of BASE; each unknown "
                                 "one (a number of 0, an empty text) is filled from EXTRA. A "
                                 "text counts as a whole: a Pol of \"NPN\" fills nothing of "
                                 "\"NPN Si\". Typ and Spare stay as BASE has them.")),
             item(QStringLiteral("-"),
                  QStringLiteral("Known values of a part that disagree are reported: numbers "
                                 "more than 1.5 times apart (either way), and polarities of "
                                 "which one is NPN and the other PNP. BASE's value is kept; the "
                                 "exit status is then 1.")),
             item(QStringLiteral("-"),
                  QStringLiteral("When BASE is in order of designation (as 'katalog check' "
                                 "wants it), added parts are put in their places and OUT.dat is "
                                 "in order too. Otherwise they come at the end, in EXTRA's "
                                 "order, and a note says so.")),
             item(QStringLiteral("-"), QStringLiteral("A part that EXTRA holds more than once is "
                                                      "taken from its first record, with a "
                                                      "note.")),
             paragraph(QStringLiteral(
                 "OUT.dat is written to a temporary file beside it and renamed into place once "
                 "every write succeeded. It may be a new or a regular file (a symbolic link to "
                 "one is followed, and a replaced file keeps its permissions); never a folder, "
                 "device, FIFO, BASE or EXTRA."))},
        .arguments = {{QStringLiteral("BASE.dat"), ValueKind::file({QStringLiteral("dat")})},
                      {QStringLiteral("EXTRA.csv|EXTRA.dat"),
                       ValueKind::file({QStringLiteral("csv"), QStringLiteral("dat")})}},
        .options = {{.name = QStringLiteral("o"),
                     .valueName = QStringLiteral("FILE"),
                     .value = ValueKind::file({QStringLiteral("dat")}),
                     .description = QStringLiteral("the catalog to write")},
                    {.name = QStringLiteral("force"),
                     .description = QStringLiteral("replace FILE when it exists")}},
        .exitStatuses = {{0, QStringLiteral("merged")},
                         {1, QStringLiteral("merged with disagreements reported")},
                         {2, QStringLiteral("usage, input or file errors (nothing written)")}},
        .run = run,
    };
}
