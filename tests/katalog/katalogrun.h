#pragma once

#include <QProcess>
#include <QProcessEnvironment>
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
    // Where Polish is installed, a system reason in Polish would show here: the tool's
    // messages must stay English.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("pl_PL.UTF-8"));
    process.setProcessEnvironment(environment);
    if (!standardOutput.isEmpty())
        process.setStandardOutputFile(standardOutput);
    process.start(QStringLiteral(KATALOG_PATH), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
