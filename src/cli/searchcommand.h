#pragma once

#include "cli/command.h"

// katalog search
Command searchCommand();
