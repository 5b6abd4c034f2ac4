#pragma once

#include <QStringList>

// katalog models LIB... [-o OUT.csv] [--force]
int modelsCommand(const QStringList& arguments);
