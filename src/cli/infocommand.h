#pragma once

#include "command.h"

// katalog info
Command infoCommand();
