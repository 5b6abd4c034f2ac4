#include "ui/search/searchwindowtexts.h"

#include "catalog/numbertext.h"

namespace SearchWindowTexts {

QString initialStatus() {
    return QStringLiteral(
        "Podaj zakresy wartości wybranych parametrów wyszukiwanych tranzystorów...");
}

QString scanStartedStatus() {
    return QStringLiteral("Trwa wyszukiwanie, nie znaleziono pasujących tranzystorów....");
}

QString scanRunningStatus(qint16 count) {
    return QStringLiteral("Trwa wyszukiwanie, znaleziono") + SignedNumberText(count) +
           QStringLiteral(" pasujące(-ych) tranzystory(-ów)...");
}

QString scanFinishedStatus(qint16 count) {
    if (count == 0)
        return QStringLiteral("Wyszukiwanie zakończone, nie znaleziono pasujących tranzystorów.");
    return QStringLiteral("Wyszukiwanie zakończone, znaleziono") + SignedNumberText(count) +
           QStringLiteral(" pasujące(-ych) tranzystory(-ów).");
}

QString fragmentTooShortMessage() {
    return QStringLiteral("Podany fragment oznaczenia musi być co najmniej 3 znakowy.");
}

QString resultLimitMessage() {
    return QStringLiteral("Wyszukiwanie przerwane, znaleziono już 5000 pasujących tranzystorów.\r\n"
                          "Sprecyzuj zapytanie aby dostać mniej pasujących tranzystorów.");
}

} // namespace SearchWindowTexts
