#include "checkcommand.h"

#include "catalogcheck.h"
#include "commandline.h"
#include "inputcatalog.h"

namespace {

const char* const Help = R"(Usage: katalog check FILE.dat

Looks for faults in a catalog and prints one line for each:
  - a trailing part-record (the file length is not a multiple of 73 bytes);
  - NaN, infinite or negative values in the numbers (Ic, Vcb, Vce, Veb, Tj, Ft, Cob, Ptot,
    hFE);
  - 0x00 bytes, or bytes Windows-1250 does not define, in the texts (Typ, Pol, TO, Zam,
    Spare);
  - a polarity (Pol) that begins with neither NPN nor PNP;
  - designations out of alphabetical order (trimmed, upper-cased, compared character by
    character) and designations that repeat an earlier one.
Exit status 1 when it finds anything, 0 when the catalog is clean.

Options:
  -h, --help this text
)";

} // namespace

int checkCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("katalog check"), QString::fromUtf8(Help), {});
    if (!line.parse(arguments, 1, 1))
        return line.status();
    InputCatalog catalog;
    if (!openNamedCatalog(catalog, line.positional().first()))
        return ExitStatus::Failure;
    QList<CatalogCheck::Finding> findings;
    if (!CatalogCheck::ofCatalog(catalog, findings)) {
        printError(catalogFailureMessage(catalog.file().failure()));
        return ExitStatus::Failure;
    }
    for (const auto& finding : findings)
        printLine(finding.text());
    printError(findings.isEmpty()
                   ? QStringLiteral("%1 records, no findings").arg(catalog.recordCount())
                   : QStringLiteral("%1 records, %2 finding(s)")
                         .arg(catalog.recordCount())
                         .arg(findings.size()));
    return findings.isEmpty() ? ExitStatus::Ok : ExitStatus::Findings;
}
