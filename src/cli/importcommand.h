#pragma once

#include "cli/command.h"

// katalog import
Command importCommand();
