#pragma once

#include <QStringList>

// katalog info FILE.dat
int infoCommand(const QStringList& arguments);
