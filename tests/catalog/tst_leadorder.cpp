#include "catalog/leadorder.h"

#include <QTest>

// The lead order kept in Spare beside the part's kind; anything else there holds none, so
// older catalogs read as they always did.
class TestLeadOrder : public QObject {
    Q_OBJECT
private slots:
    void fromSpare_data() {
        QTest::addColumn<QString>("spare");
        QTest::addColumn<QString>("order"); // empty: none
        QTest::newRow("kind and leads") << "0EB"
                                        << "EBC";
        QTest::newRow("Darlington, CBE") << "1CB"
                                         << "CBE";
        QTest::newRow("kind not known") << " EC"
                                        << "ECB";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("kind only") << "0  "
                                   << "";
        QTest::newRow("one letter twice") << "0EE"
                                          << "";
        QTest::newRow("another letter") << "0EX"
                                        << "";
        QTest::newRow("lower case is other content") << "0eb"
                                                     << "";
        QTest::newRow("older bytes") << "XEB"
                                     << "";
        QTest::newRow("not a kind") << "8EB"
                                    << "";
        QTest::newRow("zero bytes") << QString(3, QChar(0)) << "";
    }
    void fromSpare() {
        QFETCH(QString, spare);
        QFETCH(QString, order);
        QCOMPARE(LeadOrder::fromSpare(spare).value_or(QString()), order);
        if (!order.isEmpty())
            QCOMPARE(LeadOrder::withLeadOrder(spare, order), spare);
    }

    void fromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("order");
        QTest::newRow("upper") << "CBE"
                               << "CBE";
        QTest::newRow("lower, blanks") << " ebc "
                                       << "EBC";
        QTest::newRow("repeated") << "EBB"
                                  << "";
        QTest::newRow("two letters") << "EB"
                                     << "";
        QTest::newRow("four letters") << "EBCE"
                                      << "";
        QTest::newRow("tab marked") << "EBCC"
                                    << "";
    }
    void fromText() {
        QFETCH(QString, text);
        QFETCH(QString, order);
        QCOMPARE(LeadOrder::fromText(text).value_or(QString()), order);
    }

    void settingKeepsTheKind() {
        QCOMPARE(LeadOrder::withLeadOrder(u"1  ", u"BCE"), QStringLiteral("1BC"));
        QCOMPARE(LeadOrder::withLeadOrder(u"1BC", u""), QStringLiteral("1  "));
    }
};

QTEST_APPLESS_MAIN(TestLeadOrder)
#include "tst_leadorder.moc"
