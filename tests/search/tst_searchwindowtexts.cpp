#include "ui/search/searchwindowtexts.h"

#include <QTest>

// The search window's status line and messages, word for word.
class TestSearchWindowTexts : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        using namespace SearchWindowTexts;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("initial") << initialStatus()
                                 << "Podaj zakresy wartości wybranych parametrów wyszukiwanych "
                                    "tranzystorów...";
        QTest::newRow("started") << scanStartedStatus()
                                 << "Trwa wyszukiwanie, nie znaleziono pasujących tranzystorów....";
        QTest::newRow("running") << scanRunningStatus(7)
                                 << "Trwa wyszukiwanie, znaleziono 7 pasujące(-ych) "
                                    "tranzystory(-ów)...";
        QTest::newRow("finished, none") << scanFinishedStatus(0)
                                        << "Wyszukiwanie zakończone, nie znaleziono pasujących "
                                           "tranzystorów.";
        QTest::newRow("finished, at the limit")
            << scanFinishedStatus(ResultLimit)
            << "Wyszukiwanie zakończone, znaleziono 5000 pasujące(-ych) tranzystory(-ów).";
        QTest::newRow("fragment too short")
            << fragmentTooShortMessage()
            << "Podany fragment oznaczenia musi być co najmniej 3 znakowy.";
        QTest::newRow("result limit")
            << resultLimitMessage()
            << "Wyszukiwanie przerwane, znaleziono już 5000 pasujących tranzystorów.\r\n"
               "Sprecyzuj zapytanie aby dostać mniej pasujących tranzystorów.";
    }
    void texts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_APPLESS_MAIN(TestSearchWindowTexts)
#include "tst_searchwindowtexts.moc"
