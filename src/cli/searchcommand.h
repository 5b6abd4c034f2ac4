#pragma once

#include "command.h"

// katalog search
Command searchCommand();
