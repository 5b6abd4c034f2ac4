// Reading SPICE model libraries: one model continued over 1,000,000 "+" lines (and a quarter
// of that, to show the time grows in proportion), and one model on a single 10 MB line. The
// time of each and the peak resident memory are printed; memory must follow the longest
// line, not the library.
//
//   bench_katalog_models
#include "formats/modellibrary.h"
#include "operations/modelrecords.h"

#include <QByteArray>

#include <chrono>
#include <cstdio>

#include <sys/resource.h>

namespace {

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Hands the library to the reader in 64 KiB pieces, as the tool reads a file.
double secondsToRead(const QByteArray& library, qsizetype& rows) {
    const auto start = std::chrono::steady_clock::now();
    ModelRecords models;
    ModelLibrary reader(
        ModelRecords::parameters(),
        {[&](const ModelLibrary::Model& model) { models.add("bench", model); }, {}});
    for (qsizetype at = 0; at < library.size(); at += 1 << 16)
        reader.addData(
            QByteArrayView(library).sliced(at, qMin<qsizetype>(1 << 16, library.size() - at)));
    reader.finish();
    models.finish();
    rows = models.records().size();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QByteArray continued(int lines) {
    QByteArray library = ".model BIG NPN(IS=1e-14\n";
    for (int n = 0; n < lines; ++n)
        library += "+ BF=" + QByteArray::number(n % 500) + " VAF=100\n";
    return library + "+ Vceo=40 Icrating=0.2)\n";
}

QByteArray oneLine(qsizetype bytes) {
    QByteArray library = ".model WIDE NPN(";
    while (library.size() < bytes)
        library += "BF=100 ";
    return library + "Vceo=40)\n";
}

} // namespace

int main() {
    struct Case {
        const char* name;
        QByteArray library;
    };
    const Case cases[] = {{"250,000 continuation lines", continued(250'000)},
                          {"1,000,000 continuation lines", continued(1'000'000)},
                          {"one 10 MB line", oneLine(10 << 20)}};
    const long before = peakKiB();
    for (const Case& c : cases) {
        qsizetype rows = 0;
        const double seconds = secondsToRead(c.library, rows);
        std::printf("%-30s %6.1f MB  %7.3f s  %lld row(s)\n", c.name, c.library.size() / 1e6,
                    seconds, static_cast<long long>(rows));
    }
    // The libraries themselves are held in memory here; the tool reads them in pieces.
    std::printf("peak resident memory %ld MiB (%ld MiB before reading)\n", peakKiB() / 1024,
                before / 1024);
    return 0;
}
