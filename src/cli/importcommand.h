#pragma once

#include <QStringList>

// katalog import FILE.csv -o OUT.dat [--force]
int importCommand(const QStringList& arguments);
