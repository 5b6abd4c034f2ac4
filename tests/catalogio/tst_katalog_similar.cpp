#include "catalogfixture.h"
#include "inputcatalog.h"
#include "substitutes.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(SimilarOptions)

namespace {

// Metal-can BC107 ratings; its case, temperature and capacitance are what the case and
// band rules are tested against.
const TransistorRecord Original = soundPart("BC107", [](TransistorRecord& r) {
    r.TO = "TO18";
    r.Tj = 175;
    r.Cob = 6;
    r.Zam = "";
});

template <typename Change>
TransistorRecord with(Change change, TransistorRecord r = Original, const char* typ = "OTHER") {
    r.Typ = typ;
    change(r);
    return r;
}

// One candidate for each rule, after the original.
const QList<TransistorRecord> RuleCatalog{
    Original,
    with([](auto&) {}, Original, "IDENT"),
    with(
        [](auto& r) {
            r.Ic = 1, r.Vcb = 100, r.Vce = 80, r.Veb = 7, r.Tj = 200, r.Ft = 600, r.Cob = 3,
            r.Ptot = 1, r.hFE = 220;
        },
        Original, "BETTER"),
    with([](auto& r) { r.Ic = 0; }, Original, "NOIC"),
    with([](auto& r) { r.Vce = 40; }, Original, "LOWVCE"),
    with([](auto& r) { r.Pol = "PNP Si"; }, Original, "PNP"),
    with([](auto& r) { r.Pol = "NPN Ge"; }, Original, "GE"),
    TransistorRecord{.Typ = "SPARSE", .Pol = "NPN Si", .Ic = 0.2f, .Vce = 50, .Ptot = 0.5f},
};

} // namespace

class TestKatalogSimilar : public QObject {
    Q_OBJECT
private slots:
    // Each rule on its own: why a part is refused, or which of its values are unknown.
    void rules_data() {
        QTest::addColumn<TransistorRecord>("original");
        QTest::addColumn<TransistorRecord>("candidate");
        QTest::addColumn<SimilarOptions>("options");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("unknown");
        auto row = [](const char* name, const TransistorRecord& candidate, const char* refusal,
                      QStringList unknown = {}, SimilarOptions options = {},
                      const TransistorRecord& original = Original) {
            QTest::newRow(name) << original << candidate << options << QString(refusal) << unknown;
        };
        row("identical", with([](auto&) {}), "");
        row("other polarity", with([](auto& r) { r.Pol = "PNP Si"; }), "other polarity");
        row("polarity in small letters", with([](auto& r) { r.Pol = "npn Si"; }), "other polarity");
        row("other material", with([](auto& r) { r.Pol = "NPN Ge"; }), "other material");
        row("material unknown", with([](auto& r) { r.Pol = "NPN"; }), "unknown: material",
            {"material"});
        row("material unknown, asked for", with([](auto& r) { r.Pol = "NPN"; }), "", {"material"},
            {.includeUnknown = true});
        row("higher ratings", with([](auto& r) {
                r.Ic = 1, r.Vcb = 100, r.Vce = 80, r.Veb = 7, r.Ptot = 1, r.Tj = 200;
            }),
            "");
        row("lower Ic", with([](auto& r) { r.Ic = 0.09f; }), "Ic 0.09 A is below 0.1 A");
        row("lower Vcb", with([](auto& r) { r.Vcb = 49; }), "Vcb 49 V is below 50 V");
        row("lower Vce", with([](auto& r) { r.Vce = 44; }), "Vce 44 V is below 45 V");
        row("lower Veb", with([](auto& r) { r.Veb = 5; }), "Veb 5 V is below 6 V");
        row("lower Ptot", with([](auto& r) { r.Ptot = 0.25f; }), "Ptot 0.25 W is below 0.3 W");
        row("lower Tj", with([](auto& r) { r.Tj = 150; }), "Tj 150 °C is below 175 °C");
        row("lower Cob", with([](auto& r) { r.Cob = 4; }), "");
        row("Cob within the band", with([](auto& r) { r.Cob = 7.2f; }), "");
        row("Cob above the band", with([](auto& r) { r.Cob = 7.3f; }),
            "Cob 7.3 pF is above 7.2 pF");
        row("hFE at the band's edge", with([](auto& r) { r.hFE = 88; }), "");
        row("hFE below the band", with([](auto& r) { r.hFE = 87; }), "hFE 87 is below 88");
        row("hFE far above", with([](auto& r) { r.hFE = 800; }), "");
        row("Ft below the band", with([](auto& r) { r.Ft = 239; }), "Ft 239 MHz is below 240 MHz");
        row("no tolerance", with([](auto& r) { r.hFE = 109; }), "hFE 109 is below 110", {},
            {.tolerancePercent = 0});
        row("wide tolerance", with([](auto& r) { r.Ft = 150; }), "", {}, {.tolerancePercent = 50});
        row("key rating unknown", with([](auto& r) { r.Vce = 0; }), "unknown: Vce", {"Vce"});
        row("key rating unknown, asked for", with([](auto& r) { r.Ptot = std::nanf(""); }), "",
            {"Ptot"}, {.includeUnknown = true});
        row("other ratings unknown, named",
            with([](auto& r) { r.Vcb = 0, r.Cob = 0, r.hFE = 0, r.Ft = -1; }), "",
            {"Vcb", "Ft", "Cob", "hFE"});
        row("key rating unknown on both sides", with([](auto& r) { r.Ic = 0; }), "unknown: Ic",
            {"Ic"}, {}, with([](auto& r) { r.Ic = 0; }));
        row("original's other unknowns ask nothing", with([](auto& r) { r.Cob = 100, r.hFE = 1; }),
            "", {}, {}, with([](auto& r) { r.Cob = 0, r.hFE = 0; }));
        row("original's polarity unknown", with([](auto&) {}), "the original's polarity is unknown",
            {}, {}, with([](auto& r) { r.Pol = "?"; }));
        row("other case allowed", with([](auto& r) { r.TO = "TO92"; }), "");
        row("other case refused", with([](auto& r) { r.TO = "TO92"; }), "other case", {},
            {.sameCase = true});
        row("same case, padding and letters ignored", with([](auto& r) { r.TO = "to18  "; }), "",
            {}, {.sameCase = true});
        row("same case, unknown", with([](auto& r) { r.TO = ""; }), "", {"TO"}, {.sameCase = true});
    }
    void rules() {
        QFETCH(TransistorRecord, original);
        QFETCH(TransistorRecord, candidate);
        QFETCH(SimilarOptions, options);
        QFETCH(QString, refusal);
        QFETCH(QStringList, unknown);
        Substitute result;
        QCOMPARE(Substitutes::refusal(stored(original), stored(candidate), options, result),
                 refusal);
        QCOMPARE(result.unknown, unknown);
    }

    void distance() {
        Substitute result;
        QVERIFY(Substitutes::refusal(
                    Original, with([](auto& r) { r.Vcb = 100, r.Cob = 3, r.hFE = 0; }), {}, result)
                    .isEmpty());
        QCOMPARE(result.distance, 2 * std::log(2.0)); // hFE unknown: not counted
    }

    // The offers for the original and their order: by default, with the parts whose key
    // ratings are unknown, and the other way round.
    void offers_data() {
        QTest::addColumn<SimilarOptions>("options");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("default") << SimilarOptions{}
                                 << QStringList{"IDENT@2", "BETTER@3", "SPARSE@8"};
        QTest::newRow("include unknown")
            << SimilarOptions{.includeUnknown = true}
            << QStringList{"IDENT@2", "BETTER@3", "SPARSE@8", "NOIC@4"};
        // What the original can replace: the identical part and the ones it outrates.
        QTest::newRow("reverse") << SimilarOptions{.reverse = true}
                                 << QStringList{"IDENT@2", "NOIC@4", "LOWVCE@5"};
    }
    void offers() {
        QFETCH(SimilarOptions, options);
        QFETCH(QStringList, offered);
        QTemporaryDir dir;
        InputCatalog catalog;
        QVERIFY(catalog.open(writeFile(dir, "k.dat", catalogBytes(RuleCatalog))));
        QList<Substitute> found;
        QVERIFY(Substitutes::find(catalog.file(), catalog.recordCount(), stored(Original), options,
                                  found));
        QStringList order;
        for (const Substitute& s : found)
            order.append(QString("%1@%2").arg(s.transistor.Typ.trimmed()).arg(s.record));
        QCOMPARE(order, offered);
    }

    void conditions() {
        QCOMPARE(Substitutes::conditions(stored(Original), {.sameCase = true}),
                 QString("NPN Si; case TO18; Ic >= 0.1 A; Vcb >= 50 V; Vce >= 45 V; Veb >= 6 V; "
                         "Tj >= 175 °C; Ft >= 240 MHz; Cob <= 7.2 pF; Ptot >= 0.3 W; hFE >= 88"));
    }
};

QTEST_GUILESS_MAIN(TestKatalogSimilar)
#include "tst_katalog_similar.moc"
