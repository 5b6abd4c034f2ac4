#pragma once

#include <QStringList>

// katalog merge BASE.dat EXTRA.csv|EXTRA.dat -o OUT.dat [--force]
int mergeCommand(const QStringList& arguments);
