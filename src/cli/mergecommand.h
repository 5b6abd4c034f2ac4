#pragma once

#include "command.h"

// katalog merge
Command mergeCommand();
