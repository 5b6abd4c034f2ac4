#pragma once

#include "transistorrecord.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The record's fields as columns of a table (CSV or JSON), named as in the record. Export
// writes each field so that import reads back the same bytes: texts lose only their padding
// blanks on the right, floats are written in the shortest form that reads back to the same
// bits.
namespace RecordColumns {

enum Column { Typ, Pol, TO, Ic, Vcb, Vce, Veb, Tj, Ft, Cob, Zam, Ptot, hFE, Spare, Count };

QString name(Column column);
// All columns in record order; Spare only when asked for.
QList<Column> columns(bool withSpare);
bool isText(Column column);

QString text(const TransistorRecord& record, Column column);
// A number column whose value is finite (JSON has no NaN or infinity).
bool isFiniteNumber(const TransistorRecord& record, Column column);
// Reads a column's text into the record; on failure error says why, without row or field.
bool setText(TransistorRecord& record, Column column, QStringView text, QString& error);

// Whether import reads back exactly these bytes from what export writes: false for a NaN,
// an infinity or a 0x00 text byte (which reads as a blank).
bool survivesExport(const RecordBytes& bytes);

// Shortest text that reads back to the same float ("0.1", "1e+30", "-0", "nan", "inf").
QString floatText(float value);

} // namespace RecordColumns
