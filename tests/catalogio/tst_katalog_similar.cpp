#include "catalogfixture.h"
#include "inputcatalog.h"
#include "substitutes.h"

#include <QTest>

#include <cmath>

namespace {

const TransistorRecord Original{.Typ = "BC107",
                                .Pol = "NPN Si",
                                .TO = "TO18",
                                .Ic = 0.1f,
                                .Vcb = 50,
                                .Vce = 45,
                                .Veb = 6,
                                .Tj = 175,
                                .Ft = 300,
                                .Cob = 6,
                                .Ptot = 0.3f,
                                .hFE = 110};

template <typename Change> TransistorRecord with(Change change, TransistorRecord r = Original) {
    r.Typ = "OTHER";
    change(r);
    return r;
}

} // namespace

class TestKatalogSimilar : public QObject {
    Q_OBJECT
private slots:
    void qualifies_data() {
        QTest::addColumn<TransistorRecord>("original");
        QTest::addColumn<TransistorRecord>("candidate");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<bool>("sameCase");
        QTest::addColumn<bool>("qualifies");
        QTest::addColumn<QStringList>("unknown");
        auto row = [](const char* name, const TransistorRecord& candidate, bool qualifies,
                      QStringList unknown = {}, double tolerance = 20, bool sameCase = false,
                      const TransistorRecord& original = Original) {
            QTest::newRow(name) << original << candidate << tolerance << sameCase << qualifies
                                << unknown;
        };
        row("identical", with([](auto&) {}), true);
        row("other polarity", with([](auto& r) { r.Pol = "PNP Si"; }), false);
        row("other material", with([](auto& r) { r.Pol = "NPN Ge"; }), false);
        row("case of letters ignored", with([](auto& r) { r.Pol = "npn SI"; }), true);
        row("material unknown", with([](auto& r) { r.Pol = "NPN"; }), true, {"material"});
        row("higher ratings", with([](auto& r) {
                r.Ic = 1, r.Vcb = 100, r.Vce = 80, r.Veb = 7, r.Ptot = 1, r.Tj = 200;
            }),
            true);
        row("lower Ic", with([](auto& r) { r.Ic = 0.09f; }), false);
        row("lower Vcb", with([](auto& r) { r.Vcb = 49; }), false);
        row("lower Vce", with([](auto& r) { r.Vce = 44; }), false);
        row("lower Veb", with([](auto& r) { r.Veb = 5; }), false);
        row("lower Ptot", with([](auto& r) { r.Ptot = 0.25f; }), false);
        row("lower Tj", with([](auto& r) { r.Tj = 150; }), false);
        row("lower Cob", with([](auto& r) { r.Cob = 4; }), true);
        row("higher Cob", with([](auto& r) { r.Cob = 7; }), false);
        row("hFE at the band's edge", with([](auto& r) { r.hFE = 88; }), true);
        row("hFE below the band", with([](auto& r) { r.hFE = 87; }), false);
        row("hFE far above", with([](auto& r) { r.hFE = 800; }), true);
        row("Ft at the band's edge", with([](auto& r) { r.Ft = 240; }), true);
        row("Ft below the band", with([](auto& r) { r.Ft = 239; }), false);
        row("no tolerance", with([](auto& r) { r.hFE = 109; }), false, {}, 0);
        row("wide tolerance", with([](auto& r) { r.Ft = 150; }), true, {}, 50);
        row("candidate unknowns marked",
            with([](auto& r) { r.Ic = 0, r.Cob = 0, r.hFE = 0, r.Ft = std::nanf(""); }), true,
            {"Ic", "Cob", "hFE", "Ft"});
        row("negative is unknown", with([](auto& r) { r.Vcb = -1; }), true, {"Vcb"});
        row("original's unknowns impose nothing",
            with([](auto& r) { r.Ic = 0.001f, r.Cob = 100, r.hFE = 1; }), true, {}, 20, false,
            with([](auto& r) { r.Ic = 0, r.Cob = 0, r.hFE = 0; }));
        row("other case allowed", with([](auto& r) { r.TO = "TO92"; }), true);
        row("other case refused", with([](auto& r) { r.TO = "TO92"; }), false, {}, 20, true);
        row("same case, padding and letters ignored", with([](auto& r) { r.TO = "to18  "; }), true,
            {}, 20, true);
        row("same case, unknown", with([](auto& r) { r.TO = ""; }), true, {"TO"}, 20, true);
    }
    void qualifies() {
        QFETCH(TransistorRecord, original);
        QFETCH(TransistorRecord, candidate);
        QFETCH(double, tolerance);
        QFETCH(bool, sameCase);
        QFETCH(bool, qualifies);
        QFETCH(QStringList, unknown);
        Substitute result;
        QCOMPARE(Substitutes::qualifies(stored(original), stored(candidate),
                                        {.tolerancePercent = tolerance, .sameCase = sameCase},
                                        result),
                 qualifies);
        if (qualifies)
            QCOMPARE(result.unknown, unknown);
    }

    void distance() {
        Substitute result;
        QVERIFY(Substitutes::qualifies(
            Original, with([](auto& r) { r.Vcb = 100, r.Cob = 3, r.hFE = 0; }), {}, result));
        QCOMPARE(result.distance, 2 * std::log(2.0)); // hFE unknown: not counted
    }

    void ranking() {
        auto part = [](const char* typ, auto change) {
            TransistorRecord r = with(change);
            r.Typ = typ;
            return r;
        };
        const QList<TransistorRecord> records{
            part("A1", [](auto& r) { r.Vcb = 400; }),            // ln 8
            Original,                                            // the original
            part("B2", [](auto& r) { r.Pol = "PNP Si"; }),       // other polarity
            part("C3", [](auto& r) { r.Vcb = 100; }),            // ln 2
            part("bc107", [](auto&) {}),                         // same designation
            part("D4", [](auto& r) { r.Vcb = 100, r.Cob = 0; }), // ln 2, one unknown
            part("E5", [](auto& r) { r.Vcb = 200; }),            // ln 4
            part("F6", [](auto& r) { r.Vcb = 100; }),            // ln 2, after C3
            part("G7", [](auto& r) { r.Ic = 0.05f; }),           // too weak
        };
        QTemporaryDir dir;
        InputCatalog catalog;
        QVERIFY(catalog.open(writeFile(dir, "k.dat", catalogBytes(records))));
        QList<Substitute> found;
        QVERIFY(
            Substitutes::find(catalog.file(), catalog.recordCount(), stored(Original), {}, found));
        QStringList order;
        for (const Substitute& s : found)
            order.append(QString("%1@%2").arg(s.transistor.Typ.trimmed()).arg(s.record));
        QCOMPARE(order, QStringList({"C3@4", "F6@8", "D4@6", "E5@7", "A1@1"}));
    }

    void conditions() {
        QCOMPARE(Substitutes::conditions(stored(Original), {.sameCase = true}),
                 QString("NPN Si; case TO18; Ic >= 0.1 A; Vcb >= 50 V; Vce >= 45 V; Veb >= 6 V; "
                         "Ptot >= 0.3 W; Tj >= 175 °C; Cob <= 6 pF; hFE >= 88; Ft >= 240 MHz"));
    }
};

QTEST_GUILESS_MAIN(TestKatalogSimilar)
#include "tst_katalog_similar.moc"
