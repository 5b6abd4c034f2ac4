#include "similarcommand.h"

#include "codepage.h"
#include "commandline.h"
#include "finddesignation.h"
#include "inputcatalog.h"
#include "numbertext.h"
#include "searchtexts.h"
#include "substitutes.h"

#include <charconv>
#include <cmath>

namespace {

const char* const Help =
    R"(Usage: katalog similar FILE.dat DESIGNATION [--tolerance PCT] [--same-case]

Lists the catalog's possible substitutes for a transistor, closest first. A substitute has
  - the same polarity and material (Pol);
  - maximum ratings Ic, Vcb, Vce, Veb, Ptot and Tj at least the original's;
  - Cob at most the original's;
  - hFE and Ft at least the original's less PCT percent (within the band or above);
  - with --same-case, the same case (TO).
A value of 0 in the original is unknown and imposes nothing. A candidate's unknown value
passes and is named at the end of its line. Closeness is the sum of |ln(candidate /
original)| over the parameters both know, shown first on each line; 0 is identical.

DESIGNATION is looked up like the main window's Find: blanks trimmed, case ignored; the
first record that carries it is the original. Records with the same designation are not
listed. Exit status 1 when the designation is missing or nothing qualifies.

Options:
  --tolerance PCT   the band for hFE and Ft, in percent from 0 to 100 (default 20)
  --same-case       only parts in the original's case
  -h, --help        this text
)";

// A plain finite number from 0 to 100; "nan", "inf" and what underflows to 0 are refused.
bool readPercent(const QString& text, double& percent) {
    QByteArray ascii = text.trimmed().toLatin1();
    if (ascii.startsWith('+'))
        ascii.remove(0, 1); // from_chars reads no plus sign
    const char* const end = ascii.constData() + ascii.size();
    const auto [stop, status] = std::from_chars(ascii.constData(), end, percent);
    return !ascii.isEmpty() && stop == end && status == std::errc() && std::isfinite(percent) &&
           percent >= 0 && percent <= 100;
}

QString listedLine(const Substitute& s) {
    const TransistorRecord& r = s.transistor;
    QString text = QStringLiteral("%1  %2  TO=%3, Tj=%4°C, Cob=%5pF")
                       .arg(s.distance, 6, 'f', 3)
                       .arg(SearchTexts::resultLine(r), CodePage::trimmedBlanks(r.TO).toString(),
                            SignedNumberText(r.Tj), SignedNumberText(r.Cob));
    if (!s.unknown.isEmpty())
        text += QStringLiteral("  unknown: ") + s.unknown.join(QStringLiteral(", "));
    return text + u'\n';
}

} // namespace

int similarCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("katalog similar"), QString::fromUtf8(Help),
                     {QCommandLineOption(QStringLiteral("tolerance"), {}, QStringLiteral("PCT"),
                                         QStringLiteral("20")),
                      QCommandLineOption(QStringLiteral("same-case"))});
    if (!line.parse(arguments, 2, 2))
        return line.status();
    SimilarOptions options;
    const QString tolerance = line.value(QStringLiteral("tolerance"));
    if (!readPercent(tolerance, options.tolerancePercent))
        return line.usageError(
            QStringLiteral("--tolerance takes a percentage from 0 to 100, not '%1'")
                .arg(tolerance));
    options.sameCase = line.isSet(QStringLiteral("same-case"));

    InputCatalog catalog;
    if (!openNamedCatalog(catalog, line.positional().first()))
        return ExitStatus::Failure;
    const QString wanted = line.positional().at(1);
    const qint32 found =
        findDesignation(catalog.file(), catalog.recordCount(), comparableDesignation(wanted));
    RecordBytes bytes;
    if (found < 0 || (found > 0 && !catalog.file().readRecord(found, bytes))) {
        printError(catalogFailureMessage(catalog.file().failure()));
        return ExitStatus::Failure;
    }
    if (found == 0) {
        printError(QStringLiteral("%1 is not in the catalog").arg(wanted.trimmed()));
        return ExitStatus::Findings;
    }
    const TransistorRecord original = TransistorRecord::decode(bytes);
    printError(QStringLiteral("substitutes for %1 (record %2): %3")
                   .arg(CodePage::trimmedBlanks(original.Typ))
                   .arg(found)
                   .arg(Substitutes::conditions(original, options)));

    QList<Substitute> substitutes;
    if (!Substitutes::find(catalog.file(), catalog.recordCount(), original, options, substitutes)) {
        printError(catalogFailureMessage(catalog.file().failure()));
        return ExitStatus::Failure;
    }
    for (const Substitute& s : substitutes)
        printOut(listedLine(s));
    printError(QStringLiteral("%1 substitute(s)").arg(substitutes.size()));
    return substitutes.isEmpty() ? ExitStatus::Findings : ExitStatus::Ok;
}
