// katalog search over a 1,000,000-record catalog against a raw sequential read of the same
// file and against SQLite's full-table scan of the same data with the same criteria.
#include "benchcatalog.h"

#include "catalog/searchtexts.h"
#include "formats/inputcatalog.h"
#include "operations/catalogsearch.h"
#include "operations/searchquery.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int Records = 1'000'000;
// The machine is shared: the best of many interleaved rounds is the figure least disturbed.
constexpr int Rounds = 21;
constexpr int LineRounds = 3;

// The typical query: katalog search --pol NPN --ic 500m: --vcb 60: --vce :250 --hfe 100:
// --ft 100M:
SearchQuery typicalQuery() {
    SearchQuery query;
    QString error;
    const std::pair<SearchQuery::Option, const char*> options[] = {
        {SearchOption::Pol, "NPN"}, {Quantity::Ic, "500m:"}, {Quantity::Vcb, "60:"},
        {Quantity::Vce, ":250"},    {Quantity::hFE, "100:"}, {Quantity::Ft, "100M:"}};
    for (const auto& [option, value] : options)
        query.set(option, QString::fromLatin1(value), error);
    return query;
}

// CPU time of this thread, user and system: other processes on a shared machine lengthen
// the wall time of a phase but not the work it does.
std::int64_t cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The best wall and CPU times of a phase over the rounds.
struct Timing {
    std::int64_t wall = INT64_MAX;
    std::int64_t cpu = INT64_MAX;

    template <typename Work> void measure(Work&& work) {
        const std::int64_t wallStart = nowNs(), cpuStart = cpuNs();
        work();
        cpu = std::min(cpu, cpuNs() - cpuStart);
        wall = std::min(wall, nowNs() - wallStart);
    }
};

bool check(int status, sqlite3* db) {
    if (status == SQLITE_OK || status == SQLITE_DONE || status == SQLITE_ROW)
        return true;
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    return false;
}

// The catalog's searched fields as a table without indexes; floats stored as REAL (the
// same values widened to double), hFE as INTEGER.
bool fillDatabase(sqlite3* db, InputCatalog& catalog) {
    if (!check(sqlite3_exec(db,
                            "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                            "CREATE TABLE t(typ TEXT, pol TEXT, ic REAL, vcb REAL, vce REAL,"
                            " veb REAL, ptot REAL, hfe INTEGER, ft REAL); BEGIN;",
                            nullptr, nullptr, nullptr),
               db))
        return false;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    bool ok = true;
    catalog.file().forEachRecord(1, catalog.recordCount(), [&](qint32, const RecordBytes& b) {
        const TransistorRecord r = TransistorRecord::decode(b);
        const QByteArray typ = r.Typ.trimmed().toUtf8(), pol = r.Pol.toUtf8();
        sqlite3_bind_text(insert, 1, typ.constData(), int(typ.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, pol.constData(), int(pol.size()), SQLITE_TRANSIENT);
        const float values[] = {r.Ic, r.Vcb, r.Vce, r.Veb, r.Ptot};
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_double(insert, 3 + i, values[i]);
        sqlite3_bind_int(insert, 8, r.hFE);
        sqlite3_bind_double(insert, 9, r.Ft);
        ok = ok && check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
        return ok;
    });
    sqlite3_finalize(insert);
    return ok && check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
}

// The same criteria as SQL: the bounds are the criteria's own floats, widened to double.
int sqliteScan(sqlite3* db, const SearchCriteria& c) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rowid FROM t WHERE substr(pol,1,3)='NPN' AND ic>=?1 AND vcb>=?2"
                       " AND vce>=0 AND vce<=?3 AND veb>=0 AND ptot>=0 AND hfe>=?4 AND ft>=?5",
                       -1, &select, nullptr);
    sqlite3_bind_double(select, 1, c.minimum(Quantity::Ic));
    sqlite3_bind_double(select, 2, c.minimum(Quantity::Vcb));
    sqlite3_bind_double(select, 3, c.maximum(Quantity::Vce));
    sqlite3_bind_double(select, 4, c.minimum(Quantity::hFE));
    sqlite3_bind_double(select, 5, c.minimum(Quantity::Ft));
    int matches = 0;
    while (sqlite3_step(select) == SQLITE_ROW)
        matches += sqlite3_column_int(select, 0) > 0;
    sqlite3_finalize(select);
    return matches;
}

} // namespace

int main() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("katalog.dat"));
    if (const QString error = writeBenchCatalog(path, Records, 1000); !error.isEmpty()) {
        std::fprintf(stderr, "cannot write the catalog: %s\n", qPrintable(error));
        return 2;
    }
    InputCatalog catalog;
    sqlite3* db = nullptr;
    if (!catalog.open(path) ||
        sqlite3_open(dir.filePath(QStringLiteral("katalog.sqlite")).toUtf8().constData(), &db) !=
            SQLITE_OK ||
        !fillDatabase(db, catalog)) {
        std::fprintf(stderr, "cannot prepare the benchmark\n");
        return 2;
    }

    const SearchQuery query = typicalQuery();
    const SearchCriteria criteria = SearchCriteria::read(query.inputs());
    rawSequentialRead(path); // warm the page cache
    sqliteScan(db, criteria);

    Timing raw, search, lines, sql;
    int matches = 0, lineMatches = 0, sqlMatches = 0;
    for (int round = 0; round < Rounds; ++round) {
        raw.measure([&] {
            volatile std::uint64_t sum = rawSequentialRead(path);
            (void)sum;
        });
        search.measure([&] {
            InputCatalog opened; // every search opens and reads the file afresh
            opened.open(path);
            matches = 0;
            searchCatalog(opened.file(), opened.recordCount(), criteria,
                          [&](qint32, const RecordBytes&) { ++matches; });
        });
        sql.measure([&] { sqlMatches = sqliteScan(db, criteria); });
    }
    // The subcommand's default output: the window's result line for every match.
    for (int round = 0; round < LineRounds; ++round) {
        lines.measure([&] {
            lineMatches = 0;
            searchCatalog(
                catalog.file(), catalog.recordCount(), criteria,
                [&](qint32, const RecordBytes& bytes) {
                    lineMatches +=
                        !SearchTexts::resultLine(TransistorRecord::decode(bytes)).isEmpty();
                });
        });
    }
    sqlite3_close(db);

    const auto row = [](const char* what, const Timing& t) {
        std::printf("%-26s %8.1f ms wall %8.1f ms CPU\n", what, t.wall / 1e6, t.cpu / 1e6);
    };
    const auto ratio = [](const char* what, const Timing& a, const Timing& b, const char* goal) {
        std::printf("%-26s %8.2f wall     %8.2f CPU  %s\n", what, double(a.wall) / double(b.wall),
                    double(a.cpu) / double(b.cpu), goal);
    };
    std::printf("records                    %d\n", Records);
    std::printf("criteria                   %s\n", qPrintable(query.understood()));
    std::printf("matches                    katalog %d, SQLite %d%s\n", matches, sqlMatches,
                matches == sqlMatches && matches == lineMatches ? "" : "  MISMATCH");
    row("raw read, 64 KiB blocks", raw);
    row("katalog search", search);
    row("SQLite full-table scan", sql);
    row("search with result lines", lines);
    ratio("search / raw", search, raw, "(goal <= 2.0)");
    ratio("search / SQLite", search, sql, "(goal < 1.0)");
    ratio("with result lines / raw", lines, raw, "");
    return matches == sqlMatches ? 0 : 1;
}
