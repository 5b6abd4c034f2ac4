#include "ui/about/uruchamiacz.h"

#include <QDesktopServices>

void Uruchamiacz::open(const QUrl& address) {
    QDesktopServices::openUrl(address);
}
