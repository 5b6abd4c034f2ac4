#pragma once

#include "cli/command.h"

#include <QIODevice>
#include <QStringList>

// The katalog program declared: its commands, options and exit statuses.
const Program& katalogProgram();

// Runs katalog with its arguments (without the program's name), writing what it says to out
// and err; returns its exit status. The program calls it, and so do tests.
int runKatalog(const QStringList& arguments, QIODevice& out, QIODevice& err);
