#include "modelscommand.h"

#include "atomicfile.h"
#include "catalogfailure.h"
#include "commandline.h"
#include "descriptordevice.h"
#include "modellibrary.h"
#include "modelrecords.h"
#include "recordwriter.h"

#include <optional>

#include <unistd.h>

namespace {

// No model library comes near this; it keeps a device or an endless pipe from filling memory.
constexpr qsizetype MaxLibrarySize = qsizetype(256) << 20;

// The whole library, or nothing after saying why on standard error.
std::optional<QByteArray> readLibrary(const QString& path) {
    const int descriptor = openInputFile(path);
    if (descriptor < 0)
        return std::nullopt;
    DescriptorDevice in(descriptor, QIODevice::ReadOnly);
    QByteArray library;
    for (;;) {
        const QByteArray piece = in.read(1 << 16);
        library += piece;
        if (piece.isEmpty() || library.size() > MaxLibrarySize)
            break;
    }
    ::close(descriptor);
    if (in.systemError() != 0) {
        printError(catalogFailureMessage({CatalogFailure::Kind::Read, path, in.systemError()}));
        return std::nullopt;
    }
    if (library.size() > MaxLibrarySize) {
        printError(QStringLiteral("%1: longer than %2 MiB; no model library is that long")
                       .arg(path)
                       .arg(MaxLibrarySize >> 20));
        return std::nullopt;
    }
    return library;
}

int run(const CommandLine& line) {

    const QStringList libraries = line.positional();
    ModelRecords models;
    for (const QString& library : libraries) {
        const std::optional<QByteArray> text = readLibrary(library);
        if (!text)
            return ExitStatus::Failure;
        for (const ModelLibrary::Model& model : ModelLibrary::read(*text))
            models.add(library, model);
    }

    for (const ModelRecords::Finding& fault : models.faults())
        printError(fault.text());
    for (const ModelRecords::Finding& note : models.notes())
        printError(QStringLiteral("note: ") + note.text());

    const bool toFile = line.isSet(QStringLiteral("o"));
    AtomicFile target(line.value(QStringLiteral("o")));
    if (toFile && !target.open(line.isSet(QStringLiteral("force")), libraries)) {
        printError(target.errorString());
        return ExitStatus::Failure;
    }
    RecordWriter writer(toFile ? target.device() : standardOutput(), RecordWriter::Format::Csv,
                        {.withPartData = false}); // a model does not say
    for (const RecordBytes& record : models.records())
        writer.write(0, record);
    // A failed output is told by the file's commit or by the end of standard output.
    writer.finish();
    if (toFile && !target.commit()) {
        printError(target.errorString());
        return ExitStatus::Failure;
    }
    printError(
        QStringLiteral("%1 transistor(s) written%2; skipped: %3 bipolar model(s) without "
                       "Vceo or Icrated, %4 model(s) of other types")
            .arg(models.records().size())
            .arg(toFile ? QStringLiteral(" to ") + line.value(QStringLiteral("o")) : QString())
            .arg(models.unrated())
            .arg(models.otherModels()));
    return models.faults().isEmpty() ? ExitStatus::Ok : ExitStatus::Findings;
}

} // namespace

Command modelsCommand() {
    return {
        .name = QStringLiteral("models"),
        .synopsis = {QStringLiteral("katalog models LIB... [-o OUT.csv] [--force]")},
        .summary = QStringLiteral("rated transistors of SPICE model libraries as CSV"),
        .description =
            {paragraph(QStringLiteral(
                 "Reads SPICE model libraries and writes, as a CSV table that 'katalog import' "
                 "reads, the bipolar transistors whose models carry rated values.")),
             paragraph(QStringLiteral(
                 "Each .model of type NPN or PNP that gives Vceo or Icrated becomes a row: the "
                 "model's name, upper-cased, as Typ, with a Q before a leading digit dropped "
                 "(Q2N3904 becomes 2N3904); NPN or PNP as Pol; Vceo as Vce (V) and Icrated as Ic "
                 "(A). Every other value is unknown: 0, or an empty text. Models of other types "
                 "(D, NMOS, PJF ...) and bipolar models with neither rating are skipped and "
                 "counted. Rows come in the order of the libraries and their models.")),
             paragraph(QStringLiteral(
                 "The libraries are read as circuit simulators read them: keywords, names and "
                 "parameters in any case; a line that begins with + continues the statement "
                 "before it; a line that begins with * is a comment, and so is the rest of a "
                 "line after ;. Parameters are name=value pairs separated by blanks or commas, "
                 "inside parentheses or without them. A value is a number with an optional scale "
                 "factor, f p n u m k meg g t or mil in any case (m is milli, meg mega); letters "
                 "after it are units and ignored (40V is 40, 200mA is 0.2). Included files and "
                 "libraries are not followed.")),
             paragraph(QStringLiteral(
                 "A model is left out, and reported with its file and line, when a rating is no "
                 "number or is negative, when its designation does not fit Typ (10 bytes), or "
                 "when a .model has no name or type; every other row is still written, and the "
                 "exit status is then 1. A designation that comes again, in the same library or "
                 "a later one, keeps its first rated model; each later one is noted and left "
                 "out.")),
             paragraph(QStringLiteral(
                 "OUT.csv is written to a temporary file beside it and renamed into place once "
                 "every write succeeded. It may be a new or a regular file (a symbolic link to "
                 "one is followed, and a replaced file keeps its permissions); never a folder, "
                 "device, FIFO or one of the libraries."))},
        .arguments = {{QStringLiteral("LIB"), ValueKind::file(), true}},
        .options = {{.name = QStringLiteral("o"),
                     .valueName = QStringLiteral("FILE"),
                     .value = ValueKind::file({QStringLiteral("csv")}),
                     .description = QStringLiteral("write to FILE instead of standard output")},
                    {.name = QStringLiteral("force"),
                     .description = QStringLiteral("replace FILE when it exists")}},
        .exitStatuses = {{0, QStringLiteral("all rated bipolar models written")},
                         {1, QStringLiteral("some left out for a fault (the rest is written)")},
                         {2, QStringLiteral("usage, input or file errors (nothing written)")}},
        .run = run,
    };
}
