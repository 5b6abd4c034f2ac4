// Full catalog scan with the match rule against a raw sequential read of the same file.
#include "benchcatalog.h"

#include "catalog/catalogfile.h"
#include "catalog/searchcriteria.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("katalog.dat"));
    const int records = 1'000'000;
    if (const QString error = writeBenchCatalog(path, records, 1000); !error.isEmpty()) {
        std::fprintf(stderr, "cannot write the catalog: %s\n", qPrintable(error));
        return 2;
    }

    SearchInputs inputs;
    inputs.polarity = Polarity::NPN;
    inputs.minimum[Quantity::Ic] = QStringLiteral("0,5");
    inputs.minimum[Quantity::Vcb] = QStringLiteral("60");
    inputs.maximum[Quantity::Vce] = QStringLiteral("250");
    inputs.minimum[Quantity::hFE] = QStringLiteral("100");
    inputs.minimum[Quantity::Ft] = QStringLiteral("100");
    const SearchCriteria criteria = SearchCriteria::read(inputs);

    rawSequentialRead(path); // warm the page cache
    std::int64_t raw = INT64_MAX, scan = INT64_MAX;
    int matches = 0;
    for (int round = 0; round < 5; ++round) {
        std::int64_t start = nowNs();
        volatile std::uint64_t sum = rawSequentialRead(path);
        (void)sum;
        raw = std::min(raw, nowNs() - start);

        start = nowNs();
        CatalogFile file;
        file.open(path, false);
        matches = 0;
        file.forEachRecord(1, records, [&](qint32, const RecordBytes& record) {
            matches += criteria.matches(record);
            return true;
        });
        scan = std::min(scan, nowNs() - start);
    }
    std::printf("records            %d (%d matches)\n", records, matches);
    std::printf("raw sequential     %.1f ms\n", raw / 1e6);
    std::printf("scan + match rule  %.1f ms\n", scan / 1e6);
    std::printf("ratio scan/raw     %.2f (goal <= 2.0)\n", double(scan) / double(raw));
    return 0;
}
