// Peak memory of katalog import over a 1,000,000-row CSV (about 57 MB): the program runs as
// a child, and the kernel's count of its largest resident set is read when it ends.
//
//   bench_katalog_import_memory [KATALOG]   (the katalog built with this benchmark by default)
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int Rows = 1'000'000;

bool writeCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray csv = "Typ,Pol,TO,Ic,Vcb,Vce,Veb,Tj,Ft,Cob,Zam,Ptot,hFE\n";
    for (int n = 0; n < Rows; ++n) {
        csv += "BC" + QByteArray::number(100000 + n) + ",NPN Si,TO18,0.1,50,45,6,175,300,6,BC" +
               QByteArray::number(n % 1000) + ",0.3,110\n";
        if (csv.size() > (1 << 20)) {
            if (file.write(csv) != csv.size())
                return false;
            csv.clear();
        }
    }
    return file.write(csv) == csv.size() && file.flush();
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray katalog = argc > 1 ? QByteArray(argv[1]) : QByteArray(KATALOG_PATH);
    QTemporaryDir dir;
    const QByteArray csv = QFile::encodeName(dir.filePath(QStringLiteral("rows.csv")));
    const QByteArray out = QFile::encodeName(dir.filePath(QStringLiteral("katalog.dat")));
    if (!writeCsv(QFile::decodeName(csv))) {
        std::fprintf(stderr, "cannot write the CSV\n");
        return 2;
    }
    std::printf("CSV: %d rows, %lld bytes\n", Rows, QFile(QFile::decodeName(csv)).size());

    const char* const arguments[] = {katalog.constData(), "import", csv.constData(), "-o",
                                     out.constData(),     nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (::posix_spawn(&child, katalog.constData(), nullptr, nullptr,
                      const_cast<char* const*>(arguments), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", katalog.constData());
        return 2;
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "katalog import failed\n");
        return 2;
    }
    std::printf("katalog import: peak resident set %.1f MiB, %.2f s\n", usage.ru_maxrss / 1024.0,
                seconds);
    return 0;
}
