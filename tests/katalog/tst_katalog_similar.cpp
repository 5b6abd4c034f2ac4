#include "catalogfixture.h"
#include "formats/inputcatalog.h"
#include "operations/substitutes.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(SimilarOptions)

namespace {

// Metal-can BC107 ratings, a single transistor; its case, temperature and capacitance are
// what the case and band rules are tested against.
const TransistorRecord Original = soundPart("BC107", [](TransistorRecord& r) {
    r.TO = "TO18";
    r.Tj = 175;
    r.Cob = 6;
    r.Zam = "";
    r.Spare = "0  ";
});

template <typename Change>
TransistorRecord with(Change change, TransistorRecord r = Original, const char* typ = "OTHER") {
    r.Typ = typ;
    change(r);
    return r;
}

const char* const Darlington = "1  ";
const char* const Damper = "2  ";
const char* const Resistors = "4  ";

// The original, then parts in file order that the ranking must reorder.
const QList<TransistorRecord> RankCatalog{
    Original,
    with([](auto& r) { r.TO = "TO92", r.Tj = 150; }, Original, "PLASTIC"), // BC107 -> BC547
    with([](auto&) {}, Original, "IDENT"),
    with([](auto& r) { r.Spare = Darlington; }, Original, "DARL"),
    with([](auto& r) { r.Cob = 0; }, Original, "NOCOB"),
    with([](auto& r) { r.Ic = 0; }, Original, "NOIC"),
    with([](auto& r) { r.Vce = 40; }, Original, "LOWVCE"),
    with([](auto& r) { r.Vcb = 100; }, Original, "HIGHVCB"),
    with([](auto& r) { r.Pol = "PNP Si"; }, Original, "PNP"),
};

} // namespace

class TestKatalogSimilar : public QObject {
    Q_OBJECT
private slots:
    // One candidate per hard limit and per compromise: the rule that refuses it (with its
    // text), or the compromises and unknown values it is offered with.
    void rules_data() {
        QTest::addColumn<TransistorRecord>("original");
        QTest::addColumn<TransistorRecord>("candidate");
        QTest::addColumn<SimilarOptions>("options");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("compromises");
        QTest::addColumn<QStringList>("unknown");
        auto refused = [](const char* name, const TransistorRecord& candidate, const char* rule,
                          const char* refusal, SimilarOptions options = {},
                          const TransistorRecord& original = Original) {
            QTest::newRow(name) << original << candidate << options << QString(rule)
                                << QString(refusal) << QStringList() << QStringList();
        };
        auto offered = [](const char* name, const TransistorRecord& candidate,
                          QStringList compromises, QStringList unknown = {},
                          SimilarOptions options = {},
                          const TransistorRecord& original = Original) {
            QTest::newRow(name) << original << candidate << options << QString() << QString()
                                << compromises << unknown;
        };
        const auto darlington = with([](auto& r) { r.Spare = Darlington; }, Original, "BC107");

        offered("identical", with([](auto&) {}), {});
        offered("higher ratings", with([](auto& r) {
                    r.Ic = 1, r.Vcb = 100, r.Vce = 80, r.Veb = 7, r.Ptot = 1, r.Tj = 200;
                }),
                {});
        // Hard limits.
        refused("other polarity", with([](auto& r) { r.Pol = "pnp Si"; }), "polarity",
                "other polarity: pnp Si, the original NPN Si");
        refused("other material", with([](auto& r) { r.Pol = "NPN Ge"; }), "material",
                "other material: NPN Ge, the original NPN Si");
        refused("original's polarity unknown", with([](auto&) {}), "polarity",
                "the original's polarity is unknown", {}, with([](auto& r) { r.Pol = "?"; }));
        refused("Darlington for a single part", with([](auto& r) { r.Spare = Darlington; }), "kind",
                "other kind: Darlington, the original BJT");
        refused("single part for a Darlington", with([](auto&) {}), "kind",
                "other kind: BJT, the original Darlington", {}, darlington);
        refused("built-in resistors", with([](auto& r) { r.Spare = Resistors; }), "kind",
                "other kind: BJT+resistors, the original BJT");
        refused("no damper where the original has one", with([](auto&) {}), "kind",
                "no damper diode: BJT, the original BJT+damper", {},
                with([](auto& r) { r.Spare = Damper; }, Original, "BU508D"));
        refused("lower Ic", with([](auto& r) { r.Ic = 0.09f; }), "Ic", "Ic 0.09 A is below 0.1 A");
        refused("far higher Ic", with([](auto& r) { r.Ic = 3.1f; }), "Ic",
                "Ic 3.1 A is above 3 A: a far larger class of part");
        offered("Ic at 30 times", with([](auto& r) { r.Ic = 3; }), {});
        refused("lower Vcb", with([](auto& r) { r.Vcb = 49; }), "Vcb", "Vcb 49 V is below 50 V");
        refused("lower Vce", with([](auto& r) { r.Vce = 44; }), "Vce", "Vce 44 V is below 45 V");
        refused("Ptot below 90 %", with([](auto& r) { r.Ptot = 0.26f; }), "Ptot",
                "Ptot 0.26 W is below 0.27 W");
        refused("far higher Ptot", with([](auto& r) { r.Ptot = 31; }), "Ptot",
                "Ptot 31 W is above 30 W: a far larger class of part");
        refused("hFE below half", with([](auto& r) { r.hFE = 54; }), "hFE", "hFE 54 is below 55");
        refused("Ft below a third", with([](auto& r) { r.Ft = 99; }), "Ft",
                "Ft 99 MHz is below 100 MHz");
        refused("Cob above three times", with([](auto& r) { r.Cob = 18.5f; }), "Cob",
                "Cob 18.5 pF is above 18 pF");
        refused("key rating unknown", with([](auto& r) { r.Vce = 0; }), "known ratings",
                "unknown: Vce");
        refused("material unknown", with([](auto& r) { r.Pol = "NPN"; }), "known ratings",
                "unknown: material");
        refused("same case, other", with([](auto& r) { r.TO = "TO92"; }), "case",
                "other case: TO92, the original TO18", {.sameCase = true});
        refused("same case, unknown", with([](auto& r) { r.TO = ""; }), "case",
                "other case: unknown, the original TO18", {.sameCase = true});
        // Compromises, each at its edge.
        offered("lower Tj", with([](auto& r) { r.Tj = 150; }), {"lower Tj"});
        offered("lower Veb", with([](auto& r) { r.Veb = 5; }), {"lower Veb"});
        offered("Ptot at 90 %", with([](auto& r) { r.Ptot = 0.27f; }), {"lower Ptot"});
        offered("hFE at the band's edge", with([](auto& r) { r.hFE = 88; }), {});
        offered("hFE below the band", with([](auto& r) { r.hFE = 55; }), {"lower hFE"});
        offered("Ft below the band", with([](auto& r) { r.Ft = 100; }), {"lower Ft"});
        offered("Ft ten times", with([](auto& r) { r.Ft = 3000; }), {});
        offered("Ft above ten times", with([](auto& r) { r.Ft = 3100; }), {"higher Ft"});
        offered("Cob within the band", with([](auto& r) { r.Cob = 7.2f; }), {});
        offered("Cob above the band", with([](auto& r) { r.Cob = 18; }), {"higher Cob"});
        offered("no tolerance", with([](auto& r) { r.hFE = 109; }), {"lower hFE"}, {},
                {.tolerancePercent = 0});
        offered("wide tolerance", with([](auto& r) { r.Ft = 150; }), {}, {},
                {.tolerancePercent = 50});
        offered("damper the original lacks", with([](auto& r) { r.Spare = Damper; }),
                {"damper diode"});
        offered("other case", with([](auto& r) { r.TO = "TO92"; }), {"other case"});
        offered("same case, padding and letters ignored", with([](auto& r) { r.TO = "to18  "; }),
                {}, {}, {.sameCase = true});
        offered("BC107 to BC547", with([](auto& r) { r.TO = "TO92", r.Tj = 150; }),
                {"other case", "lower Tj"});
        const auto ebc = with([](auto& r) { r.Spare = "0EB"; }, Original, "BC107");
        offered("other lead order", with([](auto& r) { r.Spare = "0CB"; }),
                {"leads CBE, original EBC"}, {}, {}, ebc);
        offered("same lead order", with([](auto& r) { r.Spare = "0EB"; }), {}, {}, {}, ebc);
        offered("lead order unknown", with([](auto&) {}), {}, {}, {}, ebc);
        offered("original's lead order unknown", with([](auto& r) { r.Spare = "0CB"; }), {});
        // Unknown values.
        offered("kind unknown", with([](auto& r) { r.Spare = "   "; }), {}, {"kind"});
        offered("Spare of an older catalog", with([](auto& r) { r.Spare = "0x "; }), {}, {"kind"});
        offered("original's kind unknown", with([](auto& r) { r.Spare = Darlington; }), {}, {}, {},
                with([](auto& r) { r.Spare = "   "; }));
        offered("case unknown", with([](auto& r) { r.TO = ""; }), {}, {"TO"});
        offered("other ratings unknown, named",
                with([](auto& r) { r.Vcb = 0, r.Cob = 0, r.hFE = 0, r.Ft = -1; }), {},
                {"Vcb", "Ft", "Cob", "hFE"});
        offered("key rating unknown, asked for", with([](auto& r) { r.Ptot = std::nanf(""); }), {},
                {"Ptot"}, {.includeUnknown = true});
        offered("original's other unknowns ask nothing",
                with([](auto& r) { r.Cob = 100, r.hFE = 1; }), {}, {}, {},
                with([](auto& r) { r.Cob = 0, r.hFE = 0; }));
    }
    void rules() {
        QFETCH(TransistorRecord, original);
        QFETCH(TransistorRecord, candidate);
        QFETCH(SimilarOptions, options);
        QFETCH(QString, rule);
        QFETCH(QString, refusal);
        QFETCH(QStringList, compromises);
        QFETCH(QStringList, unknown);
        const Substitute s = Substitutes::assess(stored(original), stored(candidate), options);
        QCOMPARE(s.refusingRule, rule);
        QCOMPARE(s.refusal, refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(s.compromises, compromises);
            QCOMPARE(s.unknown, unknown);
        }
        // --explain shows the same verdict: one line per rule, the refusing one among them.
        QCOMPARE(s.verdicts.size() >= 13, true);
        const bool shown = std::any_of(s.verdicts.cbegin(), s.verdicts.cend(), [&](const auto& v) {
            return v.outcome == RuleVerdict::Refused && v.detail == refusal;
        });
        QCOMPARE(shown, !refusal.isEmpty());
    }

    // The score: closeness plus a penalty for each compromise and each unknown value.
    void score() {
        const Substitute s = Substitutes::assess(
            Original, with([](auto& r) { r.Vcb = 100, r.Tj = 87.5f, r.Cob = 0; }), {});
        QCOMPARE(s.compromises, QStringList{"lower Tj"});
        QCOMPARE(s.closeness, 2 * std::log(2.0)); // Cob unknown: not counted
        QCOMPARE(s.distance,
                 2 * std::log(2.0) + Substitute::CompromisePenalty + Substitute::UnknownPenalty);
    }

    // The offers and their order, and what is kept for naming why nothing was offered.
    void offers_data() {
        QTest::addColumn<SimilarOptions>("options");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("default") << SimilarOptions{}
                                 << QStringList{"IDENT@3", "HIGHVCB@8", "NOCOB@5", "PLASTIC@2"};
        QTest::newRow("include unknown")
            << SimilarOptions{.includeUnknown = true}
            << QStringList{"IDENT@3", "HIGHVCB@8", "NOCOB@5", "NOIC@6", "PLASTIC@2"};
        QTest::newRow("same case")
            << SimilarOptions{.sameCase = true} << QStringList{"IDENT@3", "HIGHVCB@8", "NOCOB@5"};
        // What the original can replace, by the same rules: the part it outrates in Vce, not
        // the one whose Vcb it lacks nor the Darlington; values those parts do not know ask
        // nothing; the plastic part with its case as a compromise.
        QTest::newRow("reverse") << SimilarOptions{.reverse = true}
                                 << QStringList{"IDENT@3", "NOCOB@5", "NOIC@6", "LOWVCE@7",
                                                "PLASTIC@2"};
    }
    void offers() {
        QFETCH(SimilarOptions, options);
        QFETCH(QStringList, offered);
        QTemporaryDir dir;
        InputCatalog catalog;
        QVERIFY(catalog.open(writeFile(dir, "k.dat", catalogBytes(RankCatalog))));
        SimilarResult result;
        QVERIFY(Substitutes::find(catalog.file(), catalog.recordCount(), stored(Original), options,
                                  result));
        QStringList order;
        for (const Substitute& s : result.offers)
            order.append(QString("%1@%2").arg(s.transistor.Typ.trimmed()).arg(s.record));
        QCOMPARE(order, offered);
        // Other polarities are not "closest refused": their rule says nothing useful.
        for (const Substitute& s : result.closestRefused)
            QVERIFY(s.transistor.Typ.trimmed() != u"PNP");
    }

    void conditions() {
        QCOMPARE(Substitutes::conditions(stored(Original), {.sameCase = true}),
                 QString("NPN Si; BJT; case TO18; Ic 0.1 to 3 A; Vcb >= 50 V; Vce >= 45 V; "
                         "Ft >= 100 MHz; Cob <= 18 pF; Ptot 0.27 to 30 W; hFE >= 55; "
                         "compromises: Veb < 6 V, Tj < 175 °C, Ft < 240 MHz, Ft > 3000 MHz, "
                         "Cob > 7.2 pF, Ptot < 0.3 W, hFE < 88"));
        // Limits are written in their shortest form, not with the float's noise.
        const QString small =
            Substitutes::conditions(stored(with([](auto& r) { r.Cob = 1.6f, r.Ft = 250; })), {});
        QVERIFY2(small.contains("Cob > 1.92 pF") && small.contains("Ft >= 83.333336 MHz"),
                 qPrintable(small));
    }
};

QTEST_GUILESS_MAIN(TestKatalogSimilar)
#include "tst_katalog_similar.moc"
