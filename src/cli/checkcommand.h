#pragma once

#include "cli/command.h"

// katalog check
Command checkCommand();
