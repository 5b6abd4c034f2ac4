#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The katalog program run in a folder, its exit status and both output streams.
struct KatalogRun {
    int status = -1; // -1 when it did not end normally in time
    QString out;
    QString err;
};

// standardOutput, when given, is a file standard output goes to instead.
inline KatalogRun katalog(const QStringList& arguments, const QString& folder,
                          const QString& standardOutput = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    if (!standardOutput.isEmpty())
        process.setStandardOutputFile(standardOutput);
    process.start(QStringLiteral(KATALOG_PATH), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
