#pragma once

#include <QString>

struct Program;

// The manual page of the program in roff, made from its declaration: NAME, SYNOPSIS,
// DESCRIPTION, COMMANDS (each command's synopsis, description, options and exit statuses),
// OPTIONS and EXIT STATUS, then the sections written by hand in moreSections (roff).
QString manualPage(const Program& program, const QString& version, const QString& date,
                   const QString& moreSections);
