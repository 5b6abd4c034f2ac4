#pragma once

#include <QStringList>

// katalog export FILE.dat [-o FILE] [--format csv|json] [--force]
int exportCommand(const QStringList& arguments);
