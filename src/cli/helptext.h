#pragma once

#include <QString>

struct Command;
struct Program;

// The texts --help prints, made from the declarations, wrapped to 79 columns.
QString commandHelp(const Command& command);
QString programHelp(const Program& program);
