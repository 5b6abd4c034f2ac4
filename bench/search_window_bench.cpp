// The search window on a 1,000,000-record catalog, on a real X server (the repaints during a
// search must reach the screen): a search without a match against a raw sequential read of the
// same file, and a search that stops at 5000 matches with every per-match repaint done.
// Run it through scripts/bench-search-window.sh.
#include "benchcatalog.h"

#include "catalog/zmienne.h"
#include "ui/dialogfont.h"
#include "ui/search/frmadvsrch.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Answers the 5000 message box with OK as soon as it opens.
void answerNextMessage(QObject* context) {
    QTimer::singleShot(0, context, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
}

// Best of a few runs of one search, in nanoseconds, with the number of lines it listed.
std::int64_t searchNs(frmAdvSrch& window, int rounds, int& found) {
    auto* search = window.findChild<QPushButton*>(QStringLiteral("plcAdvSrchExec"));
    std::int64_t best = INT64_MAX;
    for (int round = 0; round < rounds; ++round) {
        QApplication::processEvents();
        answerNextMessage(&window);
        const std::int64_t start = nowNs();
        search->click();
        best = std::min(best, nowNs() - start);
        QApplication::processEvents(); // drops an unused answer
    }
    found = window.findChild<QListWidget*>(QStringLiteral("lstResult"))->count();
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != u"xcb") {
        std::fprintf(stderr, "needs a real X server: run scripts/bench-search-window.sh\n");
        return 2;
    }
    QApplication::setFont(dialogFont());

    QTemporaryDir dir;
    const QString path = dir.filePath(Zmienne::CatalogFileName);
    const int records = 1'000'000;
    // Every 100th record, always a PNP one, has an Ic of exactly 7.25 A.
    if (const QString error = writeBenchCatalog(path, records, 100); !error.isEmpty()) {
        std::fprintf(stderr, "cannot write the catalog: %s\n", qPrintable(error));
        return 2;
    }
    Zmienne shared;
    if (!shared.openCatalog(path)) {
        std::fprintf(stderr, "cannot open the catalog: %s\n", qPrintable(shared.errorString()));
        return 2;
    }

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("owner"));
    owner.resize(640, 480);
    owner.show();
    frmAdvSrch window(shared, &owner);
    window.showModeless();
    for (const char* box : {"inIC", "inICM"})
        window.findChild<QLineEdit*>(QLatin1StringView(box))->setText(QStringLiteral("7.25"));

    rawSequentialRead(path); // warm the page cache
    std::int64_t raw = INT64_MAX;
    for (int round = 0; round < 5; ++round) {
        const std::int64_t start = nowNs();
        volatile std::uint64_t sum = rawSequentialRead(path);
        (void)sum;
        raw = std::min(raw, nowNs() - start);
    }

    // The same range criteria with NPN selected: no record passes.
    window.findChild<QRadioButton*>(QStringLiteral("polNPN"))->setChecked(true);
    int none = 0;
    const std::int64_t noMatch = searchNs(window, 5, none);

    window.findChild<QRadioButton*>(QStringLiteral("polAny"))->setChecked(true);
    int limited = 0;
    const std::int64_t toLimit = searchNs(window, 3, limited);

    std::printf("records                       %d\n", records);
    std::printf("raw sequential read           %.1f ms\n", raw / 1e6);
    std::printf("search, no match (%d lines)    %.1f ms\n", none, noMatch / 1e6);
    std::printf("ratio search/raw              %.2f (goal <= 4.0)\n",
                double(noMatch) / double(raw));
    std::printf("search to the 5000 limit      %.1f ms, %d lines (goal < 1000 ms)\n", toLimit / 1e6,
                limited);
    return 0;
}
