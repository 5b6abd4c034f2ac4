#include "recordwriter.h"

#include "csvtable.h"
#include "recordcolumns.h"

namespace {

constexpr qsizetype FlushSize = 1 << 16;

QString jsonString(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            quoted += QStringLiteral("\\\"");
            break;
        case u'\\':
            quoted += QStringLiteral("\\\\");
            break;
        case u'\n':
            quoted += QStringLiteral("\\n");
            break;
        case u'\r':
            quoted += QStringLiteral("\\r");
            break;
        case u'\t':
            quoted += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                quoted += c;
        }
    }
    return quoted + u'"';
}

// JSON has no NaN or infinity: such a value is written as null.
QString jsonValue(const RecordBytes& record, const RecordColumns::Column& column) {
    if (column.isText())
        return jsonString(RecordColumns::text(record, column));
    return RecordColumns::isFiniteNumber(record, column) ? RecordColumns::text(record, column)
                                                         : QStringLiteral("null");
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
        QString object = QStringLiteral("%1\n  {\"Record\": %2").arg(first_ ? "" : ",").arg(number);
        for (const auto& column : columns_)
            object += QStringLiteral(", ") + jsonString(QString::fromLatin1(column.name())) +
                      QStringLiteral(": ") + jsonValue(record, column);
        buffer_ += (object + u'}').toUtf8();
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
