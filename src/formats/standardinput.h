#pragma once

#include <QString>

// Standard input as a file that can be opened by name, as often as needed: "-" on the command
// line. A regular file is reached through /proc/self/fd/0; anything else (a pipe, a terminal)
// is first copied, once a run, into a file in memory, so that a catalog read record by record
// or a table looked at before it is read can come from a pipe too.
class StandardInput {
public:
    // The name that stands for standard input on the command line.
    static bool isNamedBy(const QString& path) { return path == u"-"; }
    // The path that reads standard input; empty when it cannot be had, and then errorNumber
    // says why.
    static QString path(int& errorNumber);
};
