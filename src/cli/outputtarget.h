#pragma once

#include "formats/atomicfile.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

// Where a command writes: a file that appears whole or not at all, or standard output for
// "-" (a file named "-" is written as ./-). Says why on standard error when it fails.
class OutputTarget {
public:
    explicit OutputTarget(const QString& path);

    bool isStandardOutput() const { return !file_; }
    // inputs are the files the output is made from ("-" for standard input).
    bool open(bool replace, const QStringList& inputs);
    QIODevice& device();
    // Standard output is told by the run's end, as every command's output is.
    bool commit();

private:
    std::optional<AtomicFile> file_;
};
