#pragma once

#include "command.h"

// katalog import
Command importCommand();
