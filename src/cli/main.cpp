// katalog: builds, checks, exports, merges and searches transistor catalogs from the command
// line.
#include "checkcommand.h"
#include "commandline.h"
#include "exportcommand.h"
#include "importcommand.h"
#include "infocommand.h"
#include "mergecommand.h"
#include "modelscommand.h"
#include "searchcommand.h"
#include "similarcommand.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <map>

namespace {

const char* const Help = R"(Usage: katalog COMMAND [ARGUMENTS]

Builds, checks, exports, merges and searches catalogs of bipolar transistors (katalog.dat).

Commands:
  import FILE.csv -o OUT.dat [--force]   CSV table to catalog
  export FILE.dat [-o FILE] [--format csv|json] [--force]
                                         catalog to CSV or JSON
  check FILE.dat                         faults in a catalog
  search FILE.dat [--pol ..] [--typ ..] [--ic MIN:MAX] .. [--format lines|csv|json]
                                         the search window's search
  similar FILE.dat DESIGNATION [--tolerance PCT] [--same-case] [--include-unknown]
          [--reverse] [--limit N] [--format lines|csv|json] [--explain PART]
                                         substitutes for a part, best first
  info FILE.dat                          record count and the first record
  models LIB... [-o OUT.csv] [--force]   rated transistors of SPICE model libraries as CSV
  merge BASE.dat EXTRA.csv|EXTRA.dat -o OUT.dat [--force]
                                         BASE with the parts and values it lacks from EXTRA

Options:
  -h, --help                             this text
  --version                              the program's version

Run 'katalog help COMMAND' or 'katalog COMMAND --help' for the command's options.
Exit status: 0 ok, 1 findings or no match, 2 usage, input or file errors.
)";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const std::map<QString, std::function<int(const QStringList&)>> commands = {
        {QStringLiteral("import"), importCommand},   {QStringLiteral("export"), exportCommand},
        {QStringLiteral("check"), checkCommand},     {QStringLiteral("search"), searchCommand},
        {QStringLiteral("similar"), similarCommand}, {QStringLiteral("info"), infoCommand},
        {QStringLiteral("models"), modelsCommand},   {QStringLiteral("merge"), mergeCommand},
    };
    QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    // "help COMMAND" is the command's own help.
    if (command == u"help" && !arguments.isEmpty() && commands.contains(arguments.first())) {
        command = arguments.takeFirst();
        arguments = {QStringLiteral("--help")};
    }
    if (command == u"--help" || command == u"-h" || command == u"help") {
        printOut(QString::fromUtf8(Help));
        return finishStandardOutput(ExitStatus::Ok);
    }
    if (command == u"--version") {
        printOut(QStringLiteral("katalog " KATALOG_VERSION "\n"));
        return finishStandardOutput(ExitStatus::Ok);
    }
    const auto found = commands.find(command);
    if (found == commands.end()) {
        printError(command.isEmpty() ? QStringLiteral("no command given")
                                     : QStringLiteral("unknown command '%1'").arg(command));
        std::fputs(Help, stderr);
        return ExitStatus::Failure;
    }
    return finishStandardOutput(found->second(arguments));
}
