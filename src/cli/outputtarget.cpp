#include "cli/outputtarget.h"

#include "cli/commandline.h"
#include "formats/standardinput.h"

OutputTarget::OutputTarget(const QString& path) {
    if (path != u"-")
        file_.emplace(path);
}

bool OutputTarget::open(bool replace, const QStringList& inputs) {
    if (!file_)
        return true;
    QStringList files;
    for (const QString& input : inputs) {
        // Standard input may be the very file the output replaces.
        int unused = 0;
        files.append(StandardInput::isNamedBy(input) ? StandardInput::path(unused) : input);
    }
    if (file_->open(replace, files))
        return true;
    printError(file_->errorString());
    return false;
}

QIODevice& OutputTarget::device() {
    return file_ ? file_->device() : standardOutput();
}

bool OutputTarget::commit() {
    if (!file_)
        return true;
    if (!file_->commit()) {
        printError(file_->errorString());
        return false;
    }
    if (!file_->warning().isEmpty())
        printError(QStringLiteral("warning: ") + file_->warning());
    return true;
}
