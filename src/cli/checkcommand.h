#pragma once

#include "command.h"

// katalog check
Command checkCommand();
