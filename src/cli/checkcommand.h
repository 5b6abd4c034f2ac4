#pragma once

#include <QStringList>

// katalog check FILE.dat
int checkCommand(const QStringList& arguments);
