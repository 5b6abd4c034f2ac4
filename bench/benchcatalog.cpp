#include "benchcatalog.h"

#include "catalog/transistorrecord.h"

#include <QFile>

#include <chrono>
#include <vector>

QString writeBenchCatalog(const QString& path, int records, int matchEvery) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    std::vector<char> block;
    block.reserve(size_t(RecordSize) * 4096);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int n = 1; n <= records; ++n) {
        TransistorRecord r;
        r.Typ = QStringLiteral("T%1").arg(n, 8, 10, QChar(u'0'));
        r.Pol = n % 2 ? QStringLiteral("NPN Si") : QStringLiteral("PNP Si");
        r.TO = QStringLiteral("TO92");
        r.Ic = float(next() % 20000) / 1000.0f;
        r.Vcb = float(next() % 400 + 10);
        r.Vce = float(next() % 300 + 10);
        r.Veb = float(next() % 10 + 3);
        r.Tj = 150;
        r.Ft = float(next() % 1000 + 1);
        r.Cob = float(next() % 100) / 2.0f;
        r.Ptot = float(next() % 2000) / 10.0f;
        r.hFE = qint16(next() % 900 + 10);
        if (matchEvery > 0 && n % matchEvery == 0)
            r.Ic = 7.25f;
        else if (r.Ic == 7.25f)
            r.Ic = 7.0f;
        RecordBytes bytes;
        r.encode(bytes);
        block.insert(block.end(), bytes.begin(), bytes.end());
        if (block.size() >= size_t(RecordSize) * 4096 || n == records) {
            file.write(block.data(), qint64(block.size()));
            block.clear();
        }
    }
    return file.error() == QFile::NoError ? QString() : file.errorString();
}

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::uint64_t rawSequentialRead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    std::vector<char> buffer(65536);
    std::uint64_t sum = 0;
    for (qint64 n; (n = file.read(buffer.data(), qint64(buffer.size()))) > 0;)
        sum += std::uint8_t(buffer[size_t(n - 1)]) + std::uint64_t(n);
    return sum;
}
