#include "commandline.h"

#include "catalogfailure.h"
#include "catalogimport.h"
#include "descriptordevice.h"
#include "inputcatalog.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DescriptorDevice& output() {
    static DescriptorDevice device(STDOUT_FILENO, QIODevice::WriteOnly);
    return device;
}

} // namespace

QIODevice& standardOutput() {
    return output();
}

void printOut(const QString& text) {
    output().write(text.toUtf8());
}

void printLine(const QString& line) {
    printOut(terminalText(line) + u'\n');
}

void printError(const QString& text) {
    output().flushWrites(); // keeps the two streams in order where they share a terminal
    std::fputs((QStringLiteral("katalog: ") + terminalText(text) + u'\n').toUtf8().constData(),
               stderr);
}

int finishStandardOutput(int status) {
    if (output().flushWrites())
        return status;
    std::fputs(("katalog: standard output: " + systemErrorText(output().systemError()) +
                QStringLiteral("; output lost\n"))
                   .toUtf8()
                   .constData(),
               stderr);
    return ExitStatus::Failure;
}

CommandLine::CommandLine(QString command, QString help, const QList<QCommandLineOption>& options)
    : command_(std::move(command)), help_(std::move(help)) {
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    parser_.addOptions(options);
}

bool CommandLine::parse(const QStringList& arguments, int minPositional, int maxPositional) {
    if (!parser_.parse(QStringList{command_} + arguments)) {
        status_ = usageError(parser_.errorText());
        return false;
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        printOut(help_);
        status_ = ExitStatus::Ok;
        return false;
    }
    const auto count = parser_.positionalArguments().size();
    if (count < minPositional || count > maxPositional) {
        status_ = usageError(count < minPositional ? QStringLiteral("missing argument")
                                                   : QStringLiteral("too many arguments"));
        return false;
    }
    return true;
}

int CommandLine::usageError(const QString& message) const {
    printError(message);
    const QString usage = help_.section(u'\n', 0, 0);
    std::fputs(
        (usage + QStringLiteral("\nRun '") + command_ + QStringLiteral(" --help' for more.\n"))
            .toUtf8()
            .constData(),
        stderr);
    return ExitStatus::Failure;
}

bool openNamedCatalog(InputCatalog& catalog, const QString& path) {
    if (catalog.open(path))
        return true;
    printError(catalog.errorString());
    return false;
}

int openInputFile(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        printError(catalogFailureMessage(
            {CatalogFailure::Kind::NotRegular, path, 0, CatalogFailure::FileType::Folder}));
        return -1;
    }
    if (descriptor < 0)
        printError(catalogFailureMessage({CatalogFailure::Kind::Open, path, errno}));
    return descriptor;
}

bool reportImport(const QString& source, const CatalogImport& imported) {
    if (!imported.ignoredColumns.isEmpty())
        printError(
            QStringLiteral("note: %1: column(s) ignored, not fields of the record: %2")
                .arg(source, cappedLines(imported.ignoredColumns).join(QStringLiteral(", "))));
    if (imported.problems.isEmpty())
        return true;
    for (const ImportProblem& problem : imported.problems)
        printError(source + QStringLiteral(": ") + problem.text());
    if (imported.unlistedProblems > 0)
        printError(QStringLiteral("%1: and %2 more fault(s) not listed")
                       .arg(source)
                       .arg(imported.unlistedProblems));
    printError(QStringLiteral("nothing written"));
    return false;
}
