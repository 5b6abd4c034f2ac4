// Damaged and unusual catalogs opened by the main window and searched by the search window:
// nothing crashes, the texts are the program's own, and memory does not follow the file size.
#include "mainwindowfixture.h"
#include "messageanswer.h"
#include "ui/dialogfont.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <limits>

namespace {

using Bytes = QByteArray;

Bytes fileBytes(const TransistorRecord& r) {
    const RecordBytes bytes = bytesOf(r);
    return Bytes(bytes.data(), RecordSize);
}

// The sound record numbered n.
Bytes sound(int n) {
    return fileBytes(soundPart(QStringLiteral("T%1").arg(n)));
}

void putFloatBits(Bytes& record, int offset, quint32 bits) {
    qToLittleEndian(bits, record.data() + offset);
}

Bytes withFloatBits(Bytes record, quint32 bits) {
    for (const Field& f : Fields) {
        if (f.kind == Field::Kind::Float)
            putFloatBits(record, f.offset, bits);
    }
    return record;
}

Bytes withTextBytes(Bytes record, char byte) {
    for (const Field& f : Fields) {
        if (f.isText())
            std::memset(record.data() + f.offset, byte, f.width);
    }
    return record;
}

// Writes text over the start of a field, leaving the rest of it as it was.
Bytes withText(Bytes record, Field::Id id, const Bytes& text) {
    std::memcpy(record.data() + field(id).offset, text.constData(), text.size());
    return record;
}

// A record of quiet, negative and signalling NaNs.
Bytes nanRecord() {
    Bytes r = fileBytes(soundPart(QStringLiteral("NAN")));
    const quint32 nans[] = {0x7FC00000, 0xFFC00000, 0x7F800001, 0xFFFFFFFF};
    int i = 0;
    for (const Field& f : Fields) {
        if (f.kind == Field::Kind::Float)
            putFloatBits(r, f.offset, nans[i++ % 4]);
    }
    return r;
}

Bytes negativeRecord() {
    TransistorRecord r = soundPart(QStringLiteral("NEG"));
    r.Ic = -0.5f;
    r.Vcb = -5;
    r.hFE = -1;
    return fileBytes(r);
}

// Every text field padded with 0x00 and a 0x00 inside the designation.
Bytes nulTextRecord() {
    Bytes r = withTextBytes(fileBytes(soundPart(QString())), '\0');
    r = withText(r, Field::Typ,
                 Bytes("BC\0"
                       "107",
                       6));
    r = withText(r, Field::Pol, Bytes("NPN\0Si", 6));
    return withText(r, Field::TO, Bytes("\0TO92", 5));
}

// A record cut short after the given number of bytes, as the tail of a file.
Bytes tail(int bytes) {
    TransistorRecord r = soundPart(QStringLiteral("TAIL"));
    r.Veb = 0; // the 37-byte tail holds one byte of it
    return fileBytes(r).left(bytes);
}

const QString dotAbove = QStringLiteral("˙"); // what 0xFF is in Windows-1250

using Texts = QMap<QString, QString>;

QString finishedStatus(int matches) {
    return matches == 0
               ? QStringLiteral("Wyszukiwanie zakończone, nie znaleziono pasujących tranzystorów.")
               : QStringLiteral("Wyszukiwanie zakończone, znaleziono %1 pasujące(-ych) "
                                "tranzystory(-ów).")
                     .arg(matches);
}

struct Memory {
    qint64 rss = 0;  // kB
    qint64 peak = 0; // kB
};

Memory memoryNow() {
    QFile status(QStringLiteral("/proc/self/status"));
    Memory m;
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const Bytes& line : status.readAll().split('\n')) {
        const QList<Bytes> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == "VmRSS:")
            m.rss = words[1].toLongLong();
        if (words.size() >= 2 && words[0] == "VmHWM:")
            m.peak = words[1].toLongLong();
    }
    return m;
}

// Lets the peak figure start again from the present size, so that a passing peak is seen.
void resetPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace

class TestBadCatalogs : public QObject, MainWindowFixture {
    Q_OBJECT

    MessageAnswer answer;

    // A fresh main window with its own shared state, started in the catalog's folder.
    void start() {
        QVERIFY2(MainWindowFixture::start(), qPrintable(window->errorString()));
        window->show();
    }

    QString boxText(const QString& name) {
        if (name == u"cmbTyp")
            return control<QComboBox>("cmbTyp")->currentText();
        return window->findChild<QLineEdit*>(name)->text();
    }
    void click(const char* button) {
        answer.arm();
        control<QPushButton>(button)->click();
        answer.disarm();
    }

    // Opens the search window modelessly, clears it, fills in the given boxes (a key naming
    // a polarity button selects it) and runs the search; returns the matched record numbers.
    QList<int> search(const Texts& inputs) {
        click("plcWiecej");
        searchControl<QPushButton>(QStringLiteral("plcNewSearch"))->click();
        for (auto input = inputs.begin(); input != inputs.end(); ++input) {
            if (input.key().startsWith(u"pol"))
                searchControl<QRadioButton>(input.key())->setChecked(true);
            else
                searchControl(input.key())->setText(input.value());
        }
        answer.arm();
        searchControl<QPushButton>(QStringLiteral("plcAdvSrchExec"))->click();
        answer.disarm();
        QList<int> records;
        auto* list = searchControl<QListWidget>(QStringLiteral("lstResult"));
        for (int i = 0; i < list->count(); ++i)
            records << list->item(i)->data(Qt::UserRole).toInt();
        return records;
    }
    QString resultLine(int row) {
        return searchControl<QListWidget>(QStringLiteral("lstResult"))->item(row)->text();
    }
    QString status() { return searchControl(QStringLiteral("StatusBar"))->text(); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QApplication::setFont(dialogFont());
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }
    void cleanupTestCase() { close(); }

    void openAndSearch_data() {
        QTest::addColumn<Bytes>("catalog");
        QTest::addColumn<int>("recordCount");
        QTest::addColumn<bool>("showLast"); // go back from record 1 to the last record
        QTest::addColumn<Texts>("shown");   // box texts of the record on show
        QTest::addColumn<Texts>("inputs");  // search boxes
        QTest::addColumn<QList<int>>("found");
        QTest::addColumn<QString>("firstLine"); // empty: not compared

        const Texts dashes{{"txtIc", "-"},   {"txtVCB", "-"}, {"txtVCE", "-"}, {"txtVEB", "-"},
                           {"txtTemp", "-"}, {"txtFt", "-"},  {"txtCob", "-"}, {"txtPower", "-"}};
        Texts nan = dashes;
        nan.insert({{"cmbTyp", "NAN"}, {"txtHFE", "110"}});
        QTest::newRow("NaN floats show - and match no search")
            << nanRecord() + sound(2) << 2 << false << nan << Texts{} << QList<int>{2} << QString();
        QTest::newRow("NaN floats against negative minima")
            << nanRecord() << 1 << false << nan
            << Texts{{"inIC", "-1E30"}, {"inVcb", "-9999"}, {"inFT", "-1"}} << QList<int>{}
            << QString();

        Texts allFf = dashes;
        allFf.insert({{"cmbTyp", dotAbove.repeated(10)},
                      {"txtPol", dotAbove.repeated(6)},
                      {"txtTO", dotAbove.repeated(8)},
                      {"txtZam", dotAbove.repeated(12)},
                      {"txtHFE", "-1"}});
        QTest::newRow("every byte 0xFF") << Bytes(RecordSize, '\xFF') << 1 << false << allFf
                                         << Texts{{"inHFE", "-5"}} << QList<int>{} << QString();

        const Bytes infinite =
            withFloatBits(fileBytes(soundPart(QStringLiteral("INF"))), 0x7F800000);
        const Bytes minusInfinite =
            withFloatBits(fileBytes(soundPart(QStringLiteral("MINF"))), 0xFF800000);
        QTest::newRow("infinite floats")
            << infinite + minusInfinite << 2 << false << Texts{{"cmbTyp", "INF"}} << Texts{}
            << QList<int>{1} << QString();
        QTest::newRow("minus infinity below any finite minimum")
            << infinite + minusInfinite << 2 << true << Texts{{"cmbTyp", "MINF"}}
            << Texts{{"inIC", "-3E38"},  {"inVcb", "-3E38"}, {"inVce", "-3E38"},
                     {"inVeb", "-3E38"}, {"inP", "-3E38"},   {"inFT", "-3E38"}}
            << QList<int>{1} << QString();

        const Texts negative{
            {"cmbTyp", "NEG"}, {"txtIc", "-0,5A"}, {"txtVCB", "-5V"}, {"txtHFE", "-1"}};
        QTest::newRow("negative values below an empty minimum")
            << negativeRecord() + sound(2) << 2 << false << negative << Texts{} << QList<int>{2}
            << QString();
        QTest::newRow("negative values with negative minima")
            << negativeRecord() + sound(2) << 2 << false << negative
            << Texts{{"inIC", "-1"}, {"inVcb", "-10"}, {"inHFE", "-5"}} << QList<int>{1, 2}
            << QStringLiteral("NEG        (NPN, Ic=-.5A ,Vcb=-5V, Vce= 45V, Veb= 6V, "
                              "Ptot= .3W, hFE=-1, Ft= 300MHz)");

        const Texts nul{{"cmbTyp", "BC 107"},
                        {"txtPol", "NPN Si"},
                        {"txtTO", "TO92"},
                        {"txtZam", "-"},
                        {"txtIc", "0,1A"}};
        QTest::newRow("0x00 in every text field")
            << nulTextRecord() << 1 << false << nul << Texts{{"polNPN", ""}, {"inFrTyp", "c 1"}}
            << QList<int>{1}
            << QStringLiteral("BC 107     (NPN, Ic= .1A ,Vcb= 50V, Vce= 45V, Veb= 6V, "
                              "Ptot= .3W, hFE= 110, Ft= 300MHz)");

        const Texts ff{{"cmbTyp", dotAbove.repeated(10)},
                       {"txtPol", dotAbove.repeated(6)},
                       {"txtTO", dotAbove.repeated(8)},
                       {"txtZam", dotAbove.repeated(12)},
                       {"txtIc", "0,1A"}};
        const Bytes ffTexts = withTextBytes(fileBytes(soundPart(QString())), '\xFF');
        QTest::newRow("0xFF in every text field, found by a fragment")
            << ffTexts + sound(2) << 2 << false << ff << Texts{{"inFrTyp", dotAbove.repeated(3)}}
            << QList<int>{1}
            << dotAbove.repeated(10) + QStringLiteral(" (") + dotAbove.repeated(3) +
                   QStringLiteral(
                       ", Ic= .1A ,Vcb= 50V, Vce= 45V, Veb= 6V, Ptot= .3W, hFE= 110, Ft= 300MHz)");
        QTest::newRow("0xFF in every text field, left out by a polarity")
            << ffTexts + sound(2) << 2 << false << ff << Texts{{"polNPN", ""}} << QList<int>{2}
            << QString();

        const Texts lastSound{{"cmbTyp", "T2"}, {"txtHFE", "110"}};
        const Texts cut37{{"cmbTyp", "TAIL"}, {"txtVCE", "45V"}, {"txtVEB", "-"},
                          {"txtTemp", "-"},   {"txtZam", "-"},   {"txtHFE", "-"}};
        const Texts cut72{
            {"cmbTyp", "TAIL"}, {"txtTemp", "150°C"}, {"txtZam", "BC547"}, {"txtHFE", "110"}};
        const Bytes two = sound(1) + sound(2);
        const Texts tailOnly{{"inFrTyp", "TAIL"}};
        QTest::newRow("part-record of 1 byte is ignored")
            << two + tail(1) << 2 << true << lastSound << tailOnly << QList<int>{} << QString();
        QTest::newRow("part-record of 36 bytes is ignored")
            << two + tail(36) << 2 << true << lastSound << tailOnly << QList<int>{} << QString();
        QTest::newRow("part-record of 37 bytes is a record")
            << two + tail(37) << 3 << true << cut37 << tailOnly << QList<int>{3} << QString();
        QTest::newRow("part-record of 72 bytes is a record")
            << two + tail(72) << 3 << true << cut72 << tailOnly << QList<int>{3}
            << QStringLiteral("TAIL       (NPN, Ic= .1A ,Vcb= 50V, Vce= 45V, Veb= 0V, "
                              "Ptot= .3W, hFE= 110, Ft= 300MHz)");

        Texts blank = dashes;
        blank.insert(
            {{"cmbTyp", ""}, {"txtPol", "-"}, {"txtTO", ""}, {"txtZam", "-"}, {"txtHFE", "-"}});
        QTest::newRow("empty file") << Bytes() << 1 << false << blank << Texts{} << QList<int>{1}
                                    << QStringLiteral("           (   , Ic= 0A ,Vcb= 0V, "
                                                      "Vce= 0V, Veb= 0V, Ptot= 0W, hFE= 0, "
                                                      "Ft= 0MHz)");
    }
    void openAndSearch() {
        QFETCH(Bytes, catalog);
        QFETCH(int, recordCount);
        QFETCH(bool, showLast);
        QFETCH(Texts, shown);
        QFETCH(Texts, inputs);
        QFETCH(QList<int>, found);
        QFETCH(QString, firstLine);

        writeCatalog(catalog);
        start();
        QCOMPARE(shared->RecordCount, recordCount);
        if (showLast) {
            click("plcPrv");
            QCOMPARE(window->currentRecord(), recordCount);
        }
        for (auto box = shown.begin(); box != shown.end(); ++box)
            QCOMPARE(boxText(box.key()), box.value());

        // The summary of a damaged record is still one line of text.
        click("plcKopiuj");
        const QString summary = QGuiApplication::clipboard()->text();
        QVERIFY(
            summary.startsWith(boxText(QStringLiteral("cmbTyp")) + QStringLiteral(" - obudowa: ")));
        QVERIFY(!summary.contains(QChar(0)) && !summary.contains(u'\n'));

        QCOMPARE(search(inputs), found);
        QCOMPARE(answer.text, QString());
        QCOMPARE(status(), finishedStatus(found.size()));
        if (!firstLine.isEmpty())
            QCOMPARE(resultLine(0), firstLine);

        // The file is never changed by reading, showing or searching it.
        QFile file(catalogPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), catalog);
    }

    // A 2 GiB sparse catalog (29,417,584 records) is opened, browsed round its end and searched
    // through to it, a record at a time: the process grows no more than with a small one.
    void hugeSparseCatalog() {
        constexpr qint64 size = qint64(1) << 31;
        const qint32 count = recordCountForLength(size);
        QCOMPARE(count, 29417584);
        TransistorRecord last = soundPart(QStringLiteral("LAST"));
        last.Ic = 2;
        const Texts lookFor{{"inIC", "1"}, {"inFrTyp", "LAS"}};

        // The same steps on a small catalog first, so that everything they load once is there.
        writeCatalog(sound(1) + Bytes(98 * RecordSize, '\0') + fileBytes(last));
        start();
        click("plcPrv");
        QCOMPARE(boxText(QStringLiteral("cmbTyp")), QStringLiteral("LAST"));
        QCOMPARE(search(lookFor), QList<int>{100});
        const Memory small = memoryNow();
        close();

        {
            QFile file(catalogPath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(sound(1)), RecordSize);
            QVERIFY(file.seek(qint64(count - 1) * RecordSize));
            QCOMPARE(file.write(fileBytes(last)), RecordSize);
            QVERIFY(file.resize(size));
        }
        resetPeak();
        start();
        QCOMPARE(shared->RecordCount, count);
        click("plcPrv");
        QCOMPARE(boxText(QStringLiteral("cmbTyp")), QStringLiteral("LAST"));
        click("plcNext");
        QCOMPARE(window->currentRecord(), 1);

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(search(lookFor), QList<int>{count});
        QCOMPARE(status(), finishedStatus(1));
        const qint64 searchTime = clock.elapsed();
        const Memory huge = memoryNow();
        qInfo("2 GiB catalog: full search %lld ms; memory %lld kB -> %lld kB (peak %lld kB)",
              searchTime, small.rss, huge.rss, huge.peak);
        constexpr qint64 allowedGrowth = 20 * 1024; // kB
        QVERIFY2(std::max(huge.rss, huge.peak) - small.rss < allowedGrowth,
                 "memory grew with the size of the catalog");

        // Every record matches an empty search: it stops at the limit, near the start.
        QCOMPARE(search({}).size(), 5000);
        QCOMPARE(answer.text,
                 QStringLiteral("Wyszukiwanie przerwane, znaleziono już 5000 pasujących "
                                "tranzystorów.\r\nSprecyzuj zapytanie aby dostać mniej "
                                "pasujących tranzystorów."));
        QCOMPARE(status(), finishedStatus(5000));
        close();
        QVERIFY(QFile::remove(catalogPath()));
    }
};

QTEST_MAIN(TestBadCatalogs)
#include "tst_badcatalogs.moc"
