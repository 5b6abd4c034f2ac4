#pragma once

#include "recordcolumns.h"
#include "transistorrecord.h"

#include <QByteArray>
#include <QIODevice>

// Writes records as a table: CSV with a header row (import reads it back) or a JSON array of
// objects that also carry each record's number. CSV texts are guarded against being taken
// for formulas (Csv::guarded); JSON is written as it is. Output is buffered in large pieces.
class RecordWriter {
public:
    enum class Format { Csv, Json };

    RecordWriter(QIODevice& out, Format format, bool withSpare);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void write(qint32 number, const RecordBytes& record);
    // Closes the table and hands everything to the device; false when the device failed.
    bool finish();

private:
    void flushBuffer();

    QIODevice& out_;
    Format format_;
    QList<RecordColumns::Column> columns_;
    bool first_ = true;
    bool failed_ = false;
    QByteArray buffer_;
};
