#pragma once

#include <QStringList>

// katalog similar FILE.dat DESIGNATION [--tolerance PCT] [--same-case]
int similarCommand(const QStringList& arguments);
