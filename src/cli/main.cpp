// katalog: builds, checks, exports, merges and searches transistor catalogs from the command
// line.
#include "commandline.h"
#include "descriptordevice.h"
#include "failuretext.h"
#include "katalog.h"

#include <QCoreApplication>

#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    DescriptorDevice out(STDOUT_FILENO, QIODevice::WriteOnly);
    DescriptorDevice err(STDERR_FILENO, QIODevice::WriteOnly);
    int status = runKatalog(QCoreApplication::arguments().mid(1), out, err);
    // What is left of standard output goes to the system now; when anything written to it
    // was lost (a full disk, a closed pipe), the run failed.
    if (!out.flushWrites()) {
        err.write(("katalog: standard output: " + systemErrorText(out.systemError()) +
                   QStringLiteral("; output lost\n"))
                      .toUtf8());
        status = ExitStatus::Failure;
    }
    err.flushWrites();
    return status;
}
