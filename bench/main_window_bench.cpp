// The main window on a small and a large catalog: the cost of one display (ShowRecord through
// "&Następny ->") must not grow with the catalog, and Find of the last record must stay close
// to a plain scan of the file with the match rule.
#include "benchcatalog.h"

#include "catalog/catalogfile.h"
#include "catalog/searchcriteria.h"
#include "ui/dialogfont.h"
#include "ui/main/frmglowna.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Gives every other record a lead order in a case the window draws, so that stepping through
// them shows and hides the case frame in turn.
void addLeadOrders(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    for (qsizetype at = 0; at + RecordSize <= bytes.size(); at += 2 * RecordSize) {
        bytes.replace(at + field(Field::TO).offset, 8, "TO92    ");
        bytes.replace(at + field(Field::Spare).offset, 3, "0EB");
    }
    file.seek(0);
    file.write(bytes);
}

// Average time of one display (a full ShowRecord) in the middle of a catalog of the given size,
// stepping forward and back so that the neighbour list always holds 21 entries. Painted, the
// window is on screen and each step is drawn before the next.
double showRecordNs(const QString& folder, int records, bool painted = false) {
    QDir::setCurrent(folder);
    Zmienne shared;
    frmGlowna window(shared);
    window.Form_Load();
    if (painted)
        window.show();
    window.findChild<QComboBox*>(QStringLiteral("cmbTyp"))
        ->setEditText(QStringLiteral("T%1").arg(records / 2, 8, 10, QChar(u'0')));
    window.findChild<QPushButton*>(QStringLiteral("plcZnajdz"))->click();
    auto* next = window.findChild<QPushButton*>(QStringLiteral("plcNext"));
    auto* previous = window.findChild<QPushButton*>(QStringLiteral("plcPrv"));
    const int steps = 1000;
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const std::int64_t start = nowNs();
        for (int i = 0; i < steps; ++i) {
            next->click();
            if (painted)
                window.repaint();
            previous->click();
            if (painted)
                window.repaint();
        }
        best = std::min(best, double(nowNs() - start) / (2 * steps));
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(dialogFont());
    QTemporaryDir small, large;
    const int largeCount = 1'000'000;
    writeBenchCatalog(small.filePath(QStringLiteral("katalog.dat")), 100);
    writeBenchCatalog(large.filePath(QStringLiteral("katalog.dat")), largeCount);
    const QString largeFile = large.filePath(QStringLiteral("katalog.dat"));
    rawSequentialRead(largeFile);

    const double smallShow = showRecordNs(small.path(), 100);
    const double largeShow = showRecordNs(large.path(), largeCount);
    std::printf("ShowRecord, 100 records        %.1f us\n", smallShow / 1e3);
    std::printf("ShowRecord, 1,000,000 records  %.1f us\n", largeShow / 1e3);
    std::printf("ratio large/small              %.2f (goal <= 1.5)\n", largeShow / smallShow);

    // The case frame: shown and hidden in turn against never shown, each step painted.
    QTemporaryDir drawn;
    writeBenchCatalog(drawn.filePath(QStringLiteral("katalog.dat")), 100);
    addLeadOrders(drawn.filePath(QStringLiteral("katalog.dat")));
    const double plainPainted = showRecordNs(small.path(), 100, true);
    const double drawnPainted = showRecordNs(drawn.path(), 100, true);
    std::printf("shown and painted, no case frame     %.1f us\n", plainPainted / 1e3);
    std::printf("shown and painted, frame every other %.1f us\n", drawnPainted / 1e3);
    std::printf("ratio with/without the frame         %.2f\n", drawnPainted / plainPainted);

    // Find of the last record against the core scan with typical criteria.
    QDir::setCurrent(large.path());
    Zmienne shared;
    frmGlowna window(shared);
    window.Form_Load();
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("cmbTyp"));
    auto* find = window.findChild<QPushButton*>(QStringLiteral("plcZnajdz"));
    SearchInputs inputs;
    inputs.polarity = Polarity::NPN;
    inputs.minimum[Quantity::Ic] = QStringLiteral("0,5");
    inputs.minimum[Quantity::Vcb] = QStringLiteral("60");
    inputs.minimum[Quantity::hFE] = QStringLiteral("100");
    const SearchCriteria criteria = SearchCriteria::read(inputs);
    std::int64_t findBest = INT64_MAX, scanBest = INT64_MAX;
    for (int round = 0; round < 5; ++round) {
        combo->setEditText(QStringLiteral("t%1").arg(largeCount, 8, 10, QChar(u'0')));
        std::int64_t start = nowNs();
        find->click();
        findBest = std::min(findBest, nowNs() - start);
        if (window.currentRecord() != largeCount)
            std::fprintf(stderr, "Find did not reach the last record\n");

        start = nowNs();
        CatalogFile file;
        file.open(largeFile, false);
        int matches = 0;
        file.forEachRecord(1, largeCount, [&](qint32, const RecordBytes& record) {
            matches += criteria.matches(record);
            return true;
        });
        scanBest = std::min(scanBest, nowNs() - start);
    }
    std::printf("Find of the last record        %.1f ms\n", findBest / 1e6);
    std::printf("core scan with the match rule  %.1f ms\n", scanBest / 1e6);
    std::printf("ratio find/scan                %.2f (goal <= 3.0)\n",
                double(findBest) / double(scanBest));
    return 0;
}
