// SPICE model libraries read in-process: numbers with scale factors, statements over several
// lines, and the records, faults and notes made of their bipolar models.
#include "modellibrary.h"
#include "modelrecords.h"
#include "recordcolumns.h"
#include "spicenumber.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A record as the row "Typ,Pol,Ic,Vce": the four fields a model gives.
QString row(const RecordBytes& record) {
    QStringList fields;
    for (const RecordColumns::Column& column : RecordColumns::columns(false, false)) {
        const QString name = QString::fromLatin1(column.name());
        if (name == u"Typ" || name == u"Pol" || name == u"Ic" || name == u"Vce")
            fields.append(RecordColumns::text(record, column));
        else if (RecordColumns::text(record, column) != (column.isText() ? u"" : u"0"))
            fields.append(name + QStringLiteral(" is known")); // none may be
    }
    return fields.join(u',');
}

QStringList texts(const QList<ModelRecords::Finding>& findings) {
    QStringList list;
    for (const ModelRecords::Finding& finding : findings)
        list.append(finding.text());
    return list;
}

} // namespace

class TestKatalogModels : public QObject {
    Q_OBJECT
private slots:
    void number_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        const std::optional<double> none;
        QTest::newRow("plain") << "40" << std::optional(40.0);
        QTest::newRow("exponent") << "1.5e+2" << std::optional(150.0);
        QTest::newRow("leading point and sign") << "+.5" << std::optional(0.5);
        QTest::newRow("negative") << "-5" << std::optional(-5.0);
        QTest::newRow("m is milli") << "200m" << std::optional(0.2);
        QTest::newRow("MEG is mega") << "1.5MEG" << std::optional(1.5e6);
        QTest::newRow("meg in any case") << "2Meg" << std::optional(2e6);
        QTest::newRow("mil") << "1mil" << std::optional(25.4e-6);
        QTest::newRow("pico") << "6P" << std::optional(6e-12);
        QTest::newRow("kilo") << "2.5k" << std::optional(2500.0);
        QTest::newRow("tera") << "1t" << std::optional(1e12);
        QTest::newRow("unit only") << "40V" << std::optional(40.0);
        QTest::newRow("A is a unit, not a scale") << "0.8A" << std::optional(0.8);
        QTest::newRow("scale and unit") << "200mA" << std::optional(0.2);
        QTest::newRow("e without digits is a letter") << "3e" << std::optional(3.0);
        QTest::newRow("empty") << "" << none;
        QTest::newRow("a word") << "abc" << none;
        QTest::newRow("an expression") << "{Vmax}" << none;
        QTest::newRow("digits after letters") << "4O0" << none;
        QTest::newRow("two points") << "1.2.3" << none;
        QTest::newRow("beyond a double") << "1e999" << none;
        QTest::newRow("overflow by the scale") << "1e300t" << none;
    }
    void number() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        const std::optional<double> read = spiceNumber(text);
        QCOMPARE(read.has_value(), value.has_value());
        if (value)
            QCOMPARE(*read, *value);
    }

    void library_data() {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<int>("unrated");
        QTest::addColumn<int>("others");

        QTest::newRow("continued across comments")
            << QByteArray("* switching transistors\r\n"
                          ".model Q2N3904 NPN(IS=1E-14 VAF=100\r\n"
                          "* ratings below\r\n"
                          "\r\n"
                          "+ BF=300 ; typical gain\r\n"
                          "+ Vceo = 40, Icrated=200m)\r\n")
            << QStringList{"2N3904,NPN,0.2,40"} << QStringList{} << QStringList{} << 0 << 0;
        QTest::newRow("any case, no parentheses")
            << QByteArray(".MODEL bc557b PnP IS=1e-14, VCEO=45V, icrated=0.1A\n"
                          ".Model BD139 npn Vceo=80 Icrated=1.5\n")
            << QStringList{"BC557B,PNP,0.1,45", "BD139,NPN,1.5,80"} << QStringList{}
            << QStringList{} << 0 << 0;
        // Only a part number loses its Q; a rating of 0 is no rating.
        QTest::newRow("Q before a letter, one rating")
            << QByteArray(".model QBC547 NPN(Vceo=45)\n.model Q2 NPN(Icrated=1 Vceo=0)\n")
            << QStringList{"QBC547,NPN,0,45", "2,NPN,1,0"} << QStringList{} << QStringList{} << 0
            << 0;
        QTest::newRow("other models and statements")
            << QByteArray(".model D1N4148 D(IS=2.5n Vceo=100)\n"
                          ".model IRF540 NMOS(Vto=4)\n"
                          ".model J176 PJF(Vto=-2)\n"
                          ".model LP1 LPNP(Vceo=10)\n"
                          ".param Vceo=50\n"
                          ".subckt DARL C B E\n"
                          "Q1 C B E QX\n"
                          ".ends\n")
            << QStringList{} << QStringList{} << QStringList{} << 0 << 4;
        QTest::newRow("unrated")
            << QByteArray(".model BC108 NPN(IS=1e-14 BF=400 Vaf=80)\n.model BC178 PNP\n")
            << QStringList{} << QStringList{} << QStringList{} << 2 << 0;
        // The fault names the line of the value; the models around it are still taken.
        QTest::newRow("bad values")
            << QByteArray(".model BC107 NPN(Vceo=45)\n"
                          ".model BAD NPN(BF=100\n"
                          "+ Vceo=4O0)\n"
                          ".model NEG PNP(Icrated=-1)\n"
                          ".model EMPTY PNP(Icrated=)\n"
                          ".model BC177 PNP(Vceo=45)\n")
            << QStringList{"BC107,NPN,0,45", "BC177,PNP,0,45"}
            << QStringList{"lib:3: model BAD: Vceo \"4O0\" is not a number; model left out",
                           "lib:4: model NEG: Icrated \"-1\" is negative; model left out",
                           "lib:5: model EMPTY: Icrated \"\" is not a number; model left out"}
            << QStringList{} << 0 << 0;
        QTest::newRow("beyond a float")
            << QByteArray(".model BIG NPN(Vceo=1e39)\n") << QStringList{}
            << QStringList{"lib:1: model BIG: Vceo \"1e39\" is beyond the range of the catalog's "
                           "numbers; model left out"}
            << QStringList{} << 0 << 0;
        QTest::newRow("designation too long")
            << QByteArray(".model Q2SC1815GRBL NPN(Vceo=50)\n.model 2SC1815GR NPN(Vceo=50)\n")
            << QStringList{"2SC1815GR,NPN,0,50"}
            << QStringList{"lib:1: model Q2SC1815GRBL: the designation \"2SC1815GRBL\" does not "
                           "fit Typ (10 bytes in Windows-1250); model left out"}
            << QStringList{} << 0 << 0;
        QTest::newRow("no name or type")
            << QByteArray(".model\n.model X\n.model Y (Vceo=5)\n") << QStringList{}
            << QStringList{"lib:1: .model needs a name and a type",
                           "lib:2: .model needs a name and a type",
                           "lib:3: .model needs a name and a type"}
            << QStringList{} << 0 << 0;
        // The same part under other spellings: the first rated model wins.
        QTest::newRow("repeated")
            << QByteArray(".model 2N2222 NPN(IS=1e-14)\n"
                          ".model Q2N2222 NPN(Vceo=40 Icrated=0.8)\n"
                          ".model 2n2222 NPN(Vceo=30 Icrated=0.6)\n")
            << QStringList{"2N2222,NPN,0.8,40"} << QStringList{}
            << QStringList{"lib:3: model 2n2222: 2N2222 was taken from lib:2 already; left out"}
            << 1 << 0;
        QTest::newRow("last of a parameter given twice")
            << QByteArray(".model BC547 NPN(Vceo=30 Vceo=45)\n") << QStringList{"BC547,NPN,0,45"}
            << QStringList{} << QStringList{} << 0 << 0;
    }
    void library() {
        QFETCH(QByteArray, library);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, faults);
        QFETCH(QStringList, notes);
        QFETCH(int, unrated);
        QFETCH(int, others);
        ModelRecords models;
        for (const ModelLibrary::Model& model : ModelLibrary::read(library))
            models.add(QStringLiteral("lib"), model);
        QStringList made;
        for (const RecordBytes& record : models.records())
            made.append(row(record));
        QCOMPARE(made, rows);
        QCOMPARE(texts(models.faults()), faults);
        QCOMPARE(texts(models.notes()), notes);
        QCOMPARE(models.unrated(), unrated);
        QCOMPARE(models.otherModels(), others);
    }
};

QTEST_GUILESS_MAIN(TestKatalogModels)
#include "tst_katalog_models.moc"
