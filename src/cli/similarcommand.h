#pragma once

#include "command.h"

// katalog similar
Command similarCommand();
