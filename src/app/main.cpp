#include "dialogfont.h"
#include "frmglowna.h"
#include "recordtexts.h"
#include "zmienne.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace {

// A catalog that cannot be opened or read ends the program with the reason on screen.
void reportCatalogFailure(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ErrorTitle, message, QMessageBox::Ok);
    box.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setFont(dialogFont());

    Zmienne shared;
    frmGlowna window(shared);
    // The search and About windows are tool windows without an icon of their own.
    window.setWindowIcon(QIcon(QStringLiteral(":/vantrel/vantrel.png")));
    // Connected before the start-up so that a failure of the first read is reported too.
    QObject::connect(&window, &frmGlowna::catalogFailed, [](const QString& message) {
        reportCatalogFailure(message);
        QCoreApplication::exit(1);
    });
    if (!window.Form_Load())
        return 1;
    window.show();
    return app.exec();
}
