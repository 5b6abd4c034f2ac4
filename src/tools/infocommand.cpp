#include "infocommand.h"

#include "commandline.h"
#include "inputcatalog.h"
#include "recordtexts.h"

namespace {

const char* const Help = R"(Usage: katalog info FILE.dat

Prints the number of records in the catalog and the texts the main window shows for the
first record, one per line.

Options:
  -h, --help this text
)";

} // namespace

int infoCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("katalog info"), QString::fromUtf8(Help), {});
    if (!line.parse(arguments, 1, 1))
        return line.status();
    InputCatalog catalog;
    if (!openNamedCatalog(catalog, line.positional().first()))
        return ExitStatus::Failure;
    printOut(QStringLiteral("Records: %1\n").arg(catalog.recordCount()));
    if (catalog.recordCount() == 0)
        return ExitStatus::Ok;
    RecordBytes bytes;
    if (!catalog.file().readRecord(1, bytes)) {
        printError(catalogFailureMessage(catalog.file().failure()));
        return ExitStatus::Failure;
    }
    const RecordBoxTexts b = RecordBoxTexts::of(TransistorRecord::decode(bytes));
    const std::pair<const char*, const QString&> boxes[] = {
        {"Typ", b.cmbTyp}, {"Pol", b.txtPol}, {"TO", b.txtTO},   {"Ic", b.txtIc},
        {"Vcb", b.txtVCB}, {"Vce", b.txtVCE}, {"Veb", b.txtVEB}, {"Tj", b.txtTemp},
        {"Ft", b.txtFt},   {"Cob", b.txtCob}, {"Zam", b.txtZam}, {"Ptot", b.txtPower},
        {"hFE", b.txtHFE}};
    for (const auto& [name, text] : boxes)
        printOut(QString::fromLatin1(name) + QStringLiteral(": ") + text + u'\n');
    return ExitStatus::Ok;
}
