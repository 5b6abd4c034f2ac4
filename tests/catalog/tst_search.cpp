#include "catalog/searchcriteria.h"
#include "catalog/searchtexts.h"
#include "recordfixture.h"
#include "searchform.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(SearchInputs)

namespace {

const TransistorRecord Bc107 = soundPart("BC107");

TransistorRecord bc107WithHfe(qint16 hFE) {
    return soundPart("BC107", [=](TransistorRecord& r) { r.hFE = hFE; });
}

void row(const char* name, const SearchInputs& inputs, const TransistorRecord& record,
         bool matches) {
    QTest::newRow(name) << inputs << record << matches;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void matches_data() {
        QTest::addColumn<SearchInputs>("inputs");
        QTest::addColumn<TransistorRecord>("record");
        QTest::addColumn<bool>("matches");

        row("empty form", {}, Bc107, true);
        row("empty form, all zero", {}, TransistorRecord{}, true);
        row("NPN", searchForm({}, Polarity::NPN), Bc107, true);
        row("NPN excludes PNP", searchForm({}, Polarity::NPN),
            soundPart("BC107", [](auto& r) { r.Pol = "PNP Si"; }), false);
        row("NPN excludes lower-case npn", searchForm({}, Polarity::NPN),
            soundPart("BC107", [](auto& r) { r.Pol = "npn Si"; }), false);
        row("NPN excludes short polarity", searchForm({}, Polarity::NPN),
            soundPart("BC107", [](auto& r) { r.Pol = "NP"; }), false);
        row("PNP", searchForm({}, Polarity::PNP),
            soundPart("BC107", [](auto& r) { r.Pol = "PNP Ge"; }), true);
        row("PNP excludes NPN", searchForm({}, Polarity::PNP), Bc107, false);
        row("any polarity takes lower-case npn", searchForm({}, Polarity::Any),
            soundPart("BC107", [](auto& r) { r.Pol = "npn"; }), true);
        row("any polarity takes blank", {}, soundPart("BC107", [](auto& r) { r.Pol = ""; }), true);

        // The same cases for each of the six float ranges.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const struct {
            const char* name;
            float value;
            const char* min;
            const char* max;
            bool matches;
        } cases[] = {{"equal to min with comma and max with point", 0.1f, "0,1", "0.1", true},
                     {"equal to min with point and max with comma", 0.1f, "0.1", "0,1A", true},
                     {"equal to min and max in the fixed form", 0.1f, " .1", " .1", true},
                     {"below min with comma", 0.1f, "0,11", "", false},
                     {"below min with point", 0.1f, "0.11", "", false},
                     {"above max", 0.1f, "", "0,09", false},
                     {"min above max", 0.1f, "0,2", "0,05", false},
                     {"max 0", 1e30f, "", "0", true},
                     {"max 0,0", 1e30f, "", "0,0", true},
                     {"max a word", 1e30f, "", "dużo", true},
                     {"negative, empty min", -1, "", "", false},
                     {"negative, negative min", -1, "-1", "", true},
                     {"not a number", nan, "", "", false},
                     {"not a number, wide range", nan, "-1E30", "1E30", false}};
        for (Quantity::Id id : SearchedQuantities) {
            const Quantity& range = quantity(id);
            if (range.isInteger())
                continue;
            for (const auto& c : cases) {
                SearchInputs inputs;
                inputs.minimum[id] = QString::fromUtf8(c.min);
                inputs.maximum[id] = QString::fromUtf8(c.max);
                TransistorRecord record = Bc107;
                record.*range.member() = c.value;
                QTest::addRow("%s %s", range.label(), c.name) << inputs << record << c.matches;
            }
        }

        row("Vcb from 100 to 50: 75", searchForm({"inVcb=100", "inVCBM=50"}),
            soundPart("BC107", [](auto& r) { r.Vcb = 75; }), false);
        row("Vcb from 100 to 50: 100", searchForm({"inVcb=100", "inVCBM=50"}),
            soundPart("BC107", [](auto& r) { r.Vcb = 100; }), false);

        row("hFE min 2,5 read as 2: 2", searchForm({"inHFE=2,5"}), bc107WithHfe(2), true);
        row("hFE min 2,5 read as 2: 1", searchForm({"inHFE=2,5"}), bc107WithHfe(1), false);
        row("hFE min 50.5: 50", searchForm({"inHFE=50.5"}), bc107WithHfe(50), false);
        row("hFE min 50.5: 51", searchForm({"inHFE=50.5"}), bc107WithHfe(51), true);
        row("hFE max 100.5 read as 100: 100", searchForm({"inHFEM=100.5"}), bc107WithHfe(100),
            true);
        row("hFE max 100.5 read as 100: 101", searchForm({"inHFEM=100.5"}), bc107WithHfe(101),
            false);
        row("hFE max 101.5 read as 102: 102", searchForm({"inHFEM=101.5"}), bc107WithHfe(102),
            true);
        row("hFE max 101.5 read as 102: 103", searchForm({"inHFEM=101.5"}), bc107WithHfe(103),
            false);
        row("hFE max 99,9 read as 99: 100", searchForm({"inHFEM=99,9"}), bc107WithHfe(100), false);
        row("hFE max 0", searchForm({"inHFEM=0"}), bc107WithHfe(32767), true);
        // A maximum the 16-bit gain cannot hold sets no limit, on either side of the range.
        row("hFE max beyond 16 bits", searchForm({"inHFEM=1E9"}), bc107WithHfe(32767), true);
        row("hFE max 32767", searchForm({"inHFEM=32767"}), bc107WithHfe(32767), true);
        row("hFE max 32768", searchForm({"inHFEM=32768"}), bc107WithHfe(32767), true);
        row("hFE max -32768", searchForm({"inHFE=-4E4", "inHFEM=-32768"}), bc107WithHfe(-32767),
            false);
        row("hFE max below 16 bits", searchForm({"inHFEM=-4E4"}), bc107WithHfe(110), true);
        row("hFE max below 16 bits, negative gain", searchForm({"inHFE=-4E4", "inHFEM=-4E4"}),
            bc107WithHfe(-32768), true);
        row("hFE negative, empty min", {}, bc107WithHfe(-1), false);
        row("hFE negative, negative min", searchForm({"inHFE=-1"}), bc107WithHfe(-1), true);

        row("fragment with blanks and lower case", searchForm({"inFrTyp= bc "}), Bc107, true);
        row("fragment inside", searchForm({"inFrTyp=c10"}), Bc107, true);
        row("fragment at the end", searchForm({"inFrTyp=107"}), Bc107, true);
        row("fragment against lower-case designation", searchForm({"inFrTyp=BC1"}),
            soundPart("bc107"), true);
        row("fragment with Polish letters", searchForm({"inFrTyp=ąś1"}), soundPart("ŁĄŚ1"), true);
        row("fragment not there", searchForm({"inFrTyp=BC108"}), Bc107, false);
        row("fragment longer than designation", searchForm({"inFrTyp=BC1077"}), Bc107, false);
        row("fragment of three blanks", searchForm({"inFrTyp=   "}), Bc107, true);

        row("spare, Tj, Cob, case and equivalent play no part", searchForm({}, Polarity::NPN),
            soundPart("BC107",
                      [](auto& r) {
                          r.Tj = -5;
                          r.Cob = -5;
                          r.TO = "";
                          r.Zam = "";
                          r.Spare = "PNP";
                      }),
            true);
        row("spare does not stand for polarity", searchForm({}, Polarity::NPN),
            soundPart("BC107",
                      [](auto& r) {
                          r.Pol = "";
                          r.Spare = "NPN";
                      }),
            false);
    }
    void matches() {
        QFETCH(SearchInputs, inputs);
        QFETCH(TransistorRecord, record);
        QFETCH(bool, matches);
        QCOMPARE(SearchCriteria::read(inputs).matches(bytesOf(record)), matches);
    }

    void fragmentTooShort_data() {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<bool>("tooShort");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one blank") << " " << true;
        QTest::newRow("two blanks") << "  " << true;
        QTest::newRow("two letters") << "bc" << true;
        QTest::newRow("one Polish letter") << "ą" << true;
        QTest::newRow("three blanks") << "   " << false;
        QTest::newRow("three letters") << "abc" << false;
        QTest::newRow("letters between blanks") << " bc " << false;
    }
    void fragmentTooShort() {
        QFETCH(QString, fragment);
        QFETCH(bool, tooShort);
        QCOMPARE(::fragmentTooShort(fragment), tooShort);
    }

    void resultLine_data() {
        QTest::addColumn<TransistorRecord>("record");
        QTest::addColumn<QString>("expected");
        QTest::newRow("example") << Bc107
                                 << "BC107      (NPN, Ic= .1A ,Vcb= 50V, Vce= 45V, Veb= 6V, "
                                    "Ptot= .3W, hFE= 110, Ft= 300MHz)";
        QTest::newRow("all zero") << TransistorRecord{}
                                  << "           (   , Ic= 0A ,Vcb= 0V, Vce= 0V, Veb= 0V, "
                                     "Ptot= 0W, hFE= 0, Ft= 0MHz)";
        QTest::newRow("full width, negative and exponent")
            << TransistorRecord{.Typ = "2SC1815-GR",
                                .Pol = "pnp Ge",
                                .Ic = -1.5f,
                                .Vcb = -5,
                                .Vce = 1234567,
                                .Veb = 1e-5f,
                                .Ft = 1e7f,
                                .Ptot = 12.5f,
                                .hFE = -1}
            << "2SC1815-GR (pnp, Ic=-1.5A ,Vcb=-5V, Vce= 1234567V, Veb= 1E-05V, Ptot= 12.5W, "
               "hFE=-1, Ft= 1E+07MHz)";
    }
    void resultLine() {
        QFETCH(TransistorRecord, record);
        QFETCH(QString, expected);
        QCOMPARE(SearchTexts::resultLine(stored(record)), expected);
    }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
