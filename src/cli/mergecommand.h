#pragma once

#include "cli/command.h"

// katalog merge
Command mergeCommand();
