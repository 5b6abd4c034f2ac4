#pragma once

#include "command.h"

// katalog export
Command exportCommand();
