#pragma once

#include "cli/command.h"

// katalog similar
Command similarCommand();
