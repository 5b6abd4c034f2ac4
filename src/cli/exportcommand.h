#pragma once

#include "cli/command.h"

// katalog export
Command exportCommand();
