#pragma once

#include "cli/command.h"

// katalog info
Command infoCommand();
