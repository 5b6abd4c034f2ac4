#include "catalogimport.h"

#include "csvreader.h"
#include "csvtable.h"
#include "failuretext.h"
#include "recordcolumns.h"
#include "transistorrecord.h"

#include <QBuffer>

namespace {

using RecordColumns::Column;

// Maps each table column to a record column, Count for one the record does not have.
QList<Column> headerColumns(const CsvReader::Row& header, CatalogImport& result,
                            QList<ImportProblem>& faults) {
    QList<Column> mapped;
    QList<bool> seen(RecordColumns::Count, false);
    for (const QString& raw : header.fields) {
        const QString name = raw.trimmed();
        Column found = RecordColumns::Count;
        for (Column c : RecordColumns::columns(true)) {
            if (RecordColumns::name(c).compare(name, Qt::CaseInsensitive) == 0)
                found = c;
        }
        if (found == RecordColumns::Count)
            result.ignoredColumns.append(quotedValue(name));
        else if (seen[found])
            faults.append({header.line, 0, name, QStringLiteral("named twice")});
        else
            seen[found] = true;
        mapped.append(found);
    }
    for (Column c : RecordColumns::columns(false)) {
        if (!seen[c])
            faults.append({header.line, 0, RecordColumns::name(c),
                           QStringLiteral("missing from the header")});
    }
    return mapped;
}

} // namespace

QString ImportProblem::text() const {
    QString where = QStringLiteral("line %1").arg(line);
    if (row > 0)
        where += QStringLiteral(", row %1").arg(row);
    else if (!field.isEmpty())
        where += QStringLiteral(", header");
    if (!field.isEmpty())
        where += QStringLiteral(", field %1").arg(field);
    return where + QStringLiteral(": ") + message;
}

void CatalogImport::add(const ImportProblem& problem) {
    if (problems.size() < ListedProblems)
        problems.append(problem);
    else
        ++unlistedProblems;
}

CatalogImport CatalogImport::read(QIODevice& csv, QIODevice& out) {
    CatalogImport result;
    CsvReader reader(csv);
    CsvReader::Row row;
    if (!reader.next(row)) {
        result.add({reader.failed() ? reader.errorLine() : 1,
                    0,
                    {},
                    reader.failed() ? reader.error() : QStringLiteral("no header row")});
        return result;
    }
    QList<ImportProblem> headerFaults;
    const QList<Column> columns = headerColumns(row, result, headerFaults);
    for (const ImportProblem& fault : headerFaults)
        result.add(fault);
    if (!headerFaults.isEmpty())
        return result;

    int number = 0;
    QString error;
    while (reader.next(row)) {
        ++number;
        if (row.fields.size() != columns.size()) {
            result.add({row.line,
                        number,
                        {},
                        QStringLiteral("%1 fields where the header names %2")
                            .arg(row.fields.size())
                            .arg(columns.size())});
            continue;
        }
        TransistorRecord record;
        bool rowOk = true;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (columns[c] == RecordColumns::Count)
                continue;
            const QStringView text = RecordColumns::isText(columns[c])
                                         ? Csv::unguarded(row.fields[c])
                                         : QStringView(row.fields[c]);
            if (!RecordColumns::setText(record, columns[c], text, error)) {
                result.add({row.line, number, RecordColumns::name(columns[c]), error});
                rowOk = false;
            }
        }
        RecordBytes bytes;
        if (rowOk && !record.encode(bytes, &error)) {
            result.add({row.line, number, error, QStringLiteral("cannot be encoded")});
            rowOk = false;
        }
        // After a fault the rest is only checked: nothing of it will be kept.
        if (rowOk && result.problems.isEmpty() && out.write(bytes.data(), RecordSize) != RecordSize)
            return result;
    }
    if (reader.failed())
        result.add({reader.errorLine(), 0, {}, reader.error()});
    if (result.problems.isEmpty())
        result.records = number;
    return result;
}

CatalogImport CatalogImport::fromCsv(const QByteArray& utf8) {
    QBuffer csv;
    csv.setData(utf8);
    csv.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    CatalogImport result = read(csv, out);
    if (result.problems.isEmpty())
        result.catalog = out.data();
    return result;
}
