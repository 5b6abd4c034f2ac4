// How well the substitute finder agrees with the catalog's own equivalents: for every part
// whose Zam names another part of the catalog, the rank at which `katalog similar` lists that
// part, or why it does not. Run by hand, not a test:
//
//   bench_similar_eval [CATALOG]   (the sample catalog built with this program by default)
#include "finddesignation.h"
#include "inputcatalog.h"
#include "substitutes.h"

#include <QMap>

#include <cstdio>

int main(int argc, char** argv) {
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SAMPLE_CATALOG);
    InputCatalog catalog;
    if (!catalog.open(path)) {
        std::fprintf(stderr, "%s\n", qPrintable(catalog.errorString()));
        return 2;
    }
    // Lookups read records by number; the scan below reads its own blocks, so one open file
    // serves both.
    CatalogFile& file = catalog.file();
    const qint32 count = catalog.recordCount();
    int pairs = 0, inFirstTen = 0, listedLater = 0;
    QMap<QString, int> missReasons;
    const bool read = file.forEachRecord(1, count, [&](qint32 number, const RecordBytes& bytes) {
        const TransistorRecord original = TransistorRecord::decode(bytes);
        const QString equivalent = comparableDesignation(original.Zam);
        if (equivalent.isEmpty() || equivalent == comparableDesignation(original.Typ))
            return true;
        const qint32 at = findDesignation(file, count, equivalent);
        if (at <= 0)
            return true;
        ++pairs;
        QList<Substitute> offers;
        Substitutes::find(file, count, original, {}, offers);
        qsizetype rank = 0;
        while (rank < offers.size() && offers[rank].record != at)
            ++rank;
        const QString pair = QStringLiteral("%1 (%2) -> %3")
                                 .arg(comparableDesignation(original.Typ))
                                 .arg(number)
                                 .arg(equivalent);
        if (rank < offers.size()) {
            (rank < 10 ? inFirstTen : listedLater) += 1;
            std::printf("%-32s rank %lld of %lld\n", qPrintable(pair), rank + 1,
                        static_cast<long long>(offers.size()));
            return true;
        }
        RecordBytes other;
        file.readRecord(at, other);
        Substitute verdict;
        const QString reason =
            Substitutes::refusal(original, TransistorRecord::decode(other), {}, verdict);
        std::printf("%-32s not listed: %s\n", qPrintable(pair), qPrintable(reason));
        missReasons[reason.section(u' ', 0, 0)] += 1;
        return true;
    });
    if (!read)
        return 2;
    std::printf("\n%d parts name an equivalent in the catalog: %d listed in the first 10, %d "
                "further down, %d not listed\n",
                pairs, inFirstTen, listedLater, pairs - inFirstTen - listedLater);
    for (auto it = missReasons.cbegin(); it != missReasons.cend(); ++it)
        std::printf("  not listed, %s: %d\n", qPrintable(it.key()), it.value());
    return 0;
}
