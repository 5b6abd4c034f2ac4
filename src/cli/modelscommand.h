#pragma once

#include "cli/command.h"

// katalog models
Command modelsCommand();
