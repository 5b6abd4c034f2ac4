#pragma once

#include "command.h"

// katalog models
Command modelsCommand();
