#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

// Comma-separated values as RFC 4180 writes them, read row by row from a device, so that a
// table of any length takes little memory: fields in double quotes may hold commas, line
// breaks and doubled quotes. Lines end in CR LF, LF or CR alone; empty lines are skipped. The
// text is UTF-8; a byte order mark at the start is dropped.
class CsvReader {
public:
    // No field of a catalog comes near these; they bound the memory a hostile row takes.
    static constexpr qsizetype MaxFieldLength = 65536; // characters
    static constexpr qsizetype MaxFields = 1000;       // in one row

    struct Row {
        int line = 0; // 1-based line of the file where the row begins
        QStringList fields;
    };

    explicit CsvReader(QIODevice& in) : in_(in) {}

    // The next row; false at the end of the table or on a fault, which ends the reading.
    bool next(Row& row);
    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }
    int errorLine() const { return errorLine_; }

private:
    // Decodes the next piece of input into text_; false at the end of the input or on a fault.
    bool fill();
    bool fault(int line, const QString& message);

    QIODevice& in_;
    QByteArray raw_; // read but not yet decoded: the part of a line after the last line end
    QString text_;
    qsizetype position_ = 0;
    int line_ = 1;
    bool afterCr_ = false; // a line feed right after a carriage return ends no further line
    bool atStart_ = true;
    bool inputEnded_ = false;
    int errorLine_ = 0;
    QString error_;
};
