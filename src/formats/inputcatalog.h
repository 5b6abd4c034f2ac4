#pragma once

#include "catalog/catalogfile.h"

#include <QString>

// A catalog named on the command line: opened read-only and, unlike the window's catalog,
// never created when it is missing; "-" is standard input. A file shorter than half a record
// holds no records.
class InputCatalog {
public:
    bool open(const QString& path);
    QString errorString() const { return error_; }

    CatalogFile& file() { return file_; }
    qint64 length() const { return length_; }
    qint32 recordCount() const { return recordCount_; }

private:
    CatalogFile file_;
    qint64 length_ = 0;
    qint32 recordCount_ = 0;
    QString error_;
};
