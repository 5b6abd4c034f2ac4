// katalog-docs: writes katalog's manual page or bash completion, made from the same
// declaration of its commands that the program parses and prints its help from.
//   katalog-docs manual DATE MORE_SECTIONS OUT
//   katalog-docs completion TEMPLATE OUT
#include "buildinfo.h"
#include "cli/bashcompletion.h"
#include "cli/katalog.h"
#include "cli/manualpage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

bool readText(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

bool writeText(const QString& path, const QString& text) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    QString input;
    bool written = false;
    if (a.size() == 5 && a[1] == u"manual" && readText(a[3], input))
        written = writeText(
            a[4], manualPage(katalogProgram(), QString::fromUtf8(BuildInfo::Version), a[2], input));
    else if (a.size() == 4 && a[1] == u"completion" && readText(a[2], input))
        written = writeText(a[3], bashCompletion(katalogProgram(), input));
    if (written)
        return 0;
    std::fputs("usage: katalog-docs manual DATE MORE_SECTIONS OUT | completion TEMPLATE OUT "
               "(the input files must be readable, the output writable)\n",
               stderr);
    return 1;
}
