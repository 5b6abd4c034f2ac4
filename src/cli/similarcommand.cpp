#include "similarcommand.h"

#include "codepage.h"
#include "commandline.h"
#include "finddesignation.h"
#include "inputcatalog.h"
#include "listformat.h"
#include "numbertext.h"
#include "searchtexts.h"
#include "substitutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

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

int run(const CommandLine& line) {
    SimilarOptions options;
    const QString tolerance = line.value(QStringLiteral("tolerance"));
    if (!readPercent(tolerance, options.tolerancePercent))
        return line.usageError(
            QStringLiteral("--tolerance takes a percentage from 0 to 100, not '%1'")
                .arg(tolerance));
    options.sameCase = line.isSet(QStringLiteral("same-case"));
    options.includeUnknown = line.isSet(QStringLiteral("include-unknown"));
    options.reverse = line.isSet(QStringLiteral("reverse"));
    bool limitRead = false;
    const qsizetype limit = line.value(QStringLiteral("limit")).toInt(&limitRead);
    if (!limitRead || limit < 0)
        return line.usageError(QStringLiteral("--limit takes a whole number, 0 or more, not '%1'")
                                   .arg(line.value(QStringLiteral("limit"))));
    const std::optional<ListFormat> format = listFormat(line);
    if (!format)
        return ExitStatus::Failure;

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
    const TransistorRecord part = TransistorRecord::decode(bytes);
    const QString designation = CodePage::trimmedBlanks(part.Typ).toString();
    if (options.reverse)
        printError(QStringLiteral("parts %1 (record %2) can replace").arg(designation).arg(found));
    else
        printError(QStringLiteral("substitutes for %1 (record %2): %3")
                       .arg(designation)
                       .arg(found)
                       .arg(Substitutes::conditions(part, options)));

    QList<Substitute> offers;
    if (!Substitutes::find(catalog.file(), catalog.recordCount(), part, options, offers)) {
        printError(catalogFailureMessage(catalog.file().failure()));
        return ExitStatus::Failure;
    }
    const qsizetype listed = limit == 0 ? offers.size() : std::min(limit, offers.size());
    std::optional<RecordWriter> writer;
    emplaceTableWriter(writer, *format);
    for (qsizetype i = 0; i < listed; ++i) {
        RecordBytes offered;
        if (!writer) {
            printOut(listedLine(offers[i]));
        } else if (catalog.file().readRecord(offers[i].record, offered)) {
            writer->write(offers[i].record, offered);
        } else {
            printError(catalogFailureMessage(catalog.file().failure()));
            return ExitStatus::Failure;
        }
    }
    if (writer)
        writer->finish();
    printError(
        listed < offers.size()
            ? QStringLiteral("%1 of %2 part(s) listed (--limit)").arg(listed).arg(offers.size())
            : QStringLiteral("%1 part(s)").arg(offers.size()));
    return offers.isEmpty() ? ExitStatus::Findings : ExitStatus::Ok;
}

} // namespace

Command similarCommand() {
    return {
        .name = QStringLiteral("similar"),
        .synopsis = {QStringLiteral("katalog similar FILE.dat DESIGNATION [--tolerance PCT] "
                                    "[--same-case]"),
                     QStringLiteral("[--include-unknown] [--reverse] [--limit N] "
                                    "[--format lines|csv|json]")},
        .summary = QStringLiteral("safe substitutes for a part, best first"),
        .description =
            {paragraph(QStringLiteral(
                 "Lists the parts in the catalog that can stand in for a transistor, best "
                 "first.")),
             paragraph(QStringLiteral(
                 "A part is offered only when it is safe to fit in place of the original:")),
             item(QStringLiteral("-"), QStringLiteral("the same polarity (NPN or PNP) and "
                                                      "material (Si or Ge);")),
             item(QStringLiteral("-"),
                  QStringLiteral("its collector current Ic, collector-emitter voltage Vce and "
                                 "power Ptot are known and at least the original's: a part "
                                 "whose current, voltage or power rating the catalog does not "
                                 "know may be much weaker, so it is not offered unless you ask "
                                 "for it;")),
             item(QStringLiteral("-"),
                  QStringLiteral("Vcb, Veb and the junction temperature Tj at least the "
                                 "original's where both are known; an unknown one is named at "
                                 "the end of the line, check it in the datasheet;")),
             item(QStringLiteral("-"),
                  QStringLiteral("the gain hFE and the transition frequency Ft at least the "
                                 "original's less PCT percent, as they spread from sample to "
                                 "sample; more is fine;")),
             item(QStringLiteral("-"), QStringLiteral("the output capacitance Cob at most the "
                                                      "original's plus PCT percent;")),
             item(QStringLiteral("-"),
                  QStringLiteral("with --same-case, the same case (TO), for a drop-in fit.")),
             paragraph(QStringLiteral(
                 "A value of 0 in the catalog is unknown; the original's unknown values ask "
                 "nothing.")),
             paragraph(QStringLiteral(
                 "Parts with no unknown value come first, then those with fewer unknowns, then "
                 "the closest: the first number on each line is the sum of |ln(part / "
                 "original)| over the values both know, 0 when they are identical.")),
             paragraph(QStringLiteral(
                 "DESIGNATION is looked up like the main window's Find: blanks trimmed, case "
                 "ignored; the first record that carries it is the original. Records with the "
                 "same designation are not listed."))},
        .arguments = {{QStringLiteral("FILE.dat"), ValueKind::file({QStringLiteral("dat")})},
                      {QStringLiteral("DESIGNATION"), ValueKind::text()}},
        .options =
            {{.name = QStringLiteral("tolerance"),
              .valueName = QStringLiteral("PCT"),
              .defaultValue = QStringLiteral("20"),
              .description = QStringLiteral(
                  "the band for hFE, Ft and Cob, in percent from 0 to 100 (default 20)")},
             {.name = QStringLiteral("same-case"),
              .description = QStringLiteral("only parts in the original's case")},
             {.name = QStringLiteral("include-unknown"),
              .description = QStringLiteral("also offer parts whose Ic, Vce or Ptot is unknown, "
                                            "after all others, with the unknown values named")},
             {.name = QStringLiteral("reverse"),
              .description =
                  QStringLiteral("the other way round: the parts DESIGNATION can replace")},
             {.name = QStringLiteral("limit"),
              .valueName = QStringLiteral("N"),
              .defaultValue = QStringLiteral("20"),
              .description = QStringLiteral("at most N parts (default 20; 0 lists all)")},
             listFormatOption(QStringLiteral(
                 "lines (default): the search's result lines with the closeness first and the "
                 "unknown values last; csv: the export table (importable); json: objects with "
                 "the record number and fields"))},
        .exitStatuses = {{0, QStringLiteral("parts offered")},
                         {1, QStringLiteral("the designation is missing or nothing is offered")},
                         {2, QStringLiteral("usage, input or file errors")}},
        .run = run,
    };
}
