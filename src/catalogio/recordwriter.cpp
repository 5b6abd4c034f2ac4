#include "recordwriter.h"

#include "csvtable.h"
#include "recordcolumns.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

constexpr qsizetype FlushSize = 1 << 16;

// A record as one JSON object. Numbers go in as the double of their shortest text, so that a
// reader gets 0.1, not the float's exact 0.10000000149011612; JSON has no NaN or infinity:
// such a value is null.
QJsonObject jsonObject(qint32 number, const RecordBytes& record,
                       const QList<RecordColumns::Column>& columns) {
    QJsonObject object{{QStringLiteral("Record"), number}};
    for (const auto& column : columns) {
        const QString text = RecordColumns::text(record, column);
        QJsonValue value = text;
        if (!column.isText())
            value = RecordColumns::isFiniteNumber(record, column) ? QJsonValue(text.toDouble())
                                                                  : QJsonValue(QJsonValue::Null);
        object.insert(QLatin1StringView(column.name()), value);
    }
    return object;
}

} // namespace

RecordWriter::RecordWriter(QIODevice& out, Format format, bool withSpare)
    : out_(out), format_(format), columns_(RecordColumns::columns(withSpare)) {
    buffer_.reserve(FlushSize * 2);
    if (format_ == Format::Csv) {
        QStringList names;
        for (const auto& column : columns_)
            names.append(QString::fromLatin1(column.name()));
        buffer_ += Csv::line(names).toUtf8();
    } else {
        buffer_ += '[';
    }
}

void RecordWriter::write(qint32 number, const RecordBytes& record) {
    if (format_ == Format::Csv) {
        QStringList fields;
        for (const auto& column : columns_) {
            const QString text = RecordColumns::text(record, column);
            fields.append(column.isText() ? Csv::guarded(text) : text);
        }
        buffer_ += Csv::line(fields).toUtf8();
    } else {
        buffer_ += first_ ? "\n  " : ",\n  ";
        buffer_ +=
            QJsonDocument(jsonObject(number, record, columns_)).toJson(QJsonDocument::Compact);
    }
    first_ = false;
    if (buffer_.size() >= FlushSize)
        flushBuffer();
}

void RecordWriter::flushBuffer() {
    if (!failed_ && out_.write(buffer_) != buffer_.size())
        failed_ = true;
    buffer_.clear();
}

bool RecordWriter::finish() {
    if (format_ == Format::Json)
        buffer_ += first_ ? "]\n" : "\n]\n";
    flushBuffer();
    return !failed_;
}
