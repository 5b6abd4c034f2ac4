#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Writing comma-separated values as RFC 4180 does (CsvReader reads them), and the guard that
// keeps a spreadsheet from taking a text cell for a formula.
namespace Csv {

// One field, quoted only when it holds a comma, a quote or a line break.
QString field(const QString& text);
// One row with its line feed.
QString line(const QStringList& fields);

// A text that a spreadsheet would run as a formula (beginning with =, +, -, @, a tab or a
// carriage return) gets an apostrophe in front. So that every text reads back as it was, one
// that begins with apostrophes before such a character gets one more.
QString guarded(const QString& text);
// The text as it was before guarded(): one leading apostrophe less where guarded() added one.
QStringView unguarded(QStringView text);

} // namespace Csv
