#pragma once

#include <QStringList>

// katalog search FILE.dat [criteria] [--format lines|csv|json]
int searchCommand(const QStringList& arguments);
