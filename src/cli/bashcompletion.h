#pragma once

#include <QString>

struct Program;

// The bash completion of the program: the shell functions of a template whose lines
// @COMMANDS@, @COMMAND_CASES@ and @VALUE_CASES@ are filled in from the declaration.
QString bashCompletion(const Program& program, const QString& shellTemplate);
