#include "recordwriter.h"

#include "csvtable.h"
#include "recordcolumns.h"

#include <bit>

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

bool isUnknownZero(const RecordBytes& record, const RecordColumns::Column& column) {
    // +0 only: an empty cell reads back as +0, and -0 has other bytes.
    return !column.isText() && std::bit_cast<quint64>(column.quantity->storedValue(record)) == 0;
}

QString extraText(const QVariant& value, RecordWriter::Format format) {
    if (value.typeId() != QMetaType::QStringList)
        return QString::number(value.toDouble(), 'f', 3);
    const QStringList names = value.toStringList();
    if (format == RecordWriter::Format::Csv)
        return Csv::guarded(names.join(QStringLiteral("; ")));
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(jsonString(name));
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

} // namespace

RecordWriter::RecordWriter(QIODevice& out, Format format, Layout layout)
    : out_(out), format_(format), layout_(std::move(layout)),
      columns_(RecordColumns::columns(layout_.withKind, layout_.withSpare)) {
    buffer_.reserve(FlushSize * 2);
    if (format_ == Format::Csv) {
        QStringList names;
        for (const auto& column : columns_)
            names.append(QString::fromLatin1(column.name));
        buffer_ += Csv::line(names + layout_.extraColumns).toUtf8();
    } else {
        buffer_ += '[';
    }
}

void RecordWriter::write(qint32 number, const RecordBytes& record, const QVariantList& extras) {
    const auto unknown = [&](const RecordColumns::Column& column) {
        return layout_.zeroAsUnknown && isUnknownZero(record, column);
    };
    if (format_ == Format::Csv) {
        QStringList fields;
        for (const auto& column : columns_) {
            const QString text = unknown(column) ? QString() : RecordColumns::text(record, column);
            fields.append(column.isText() ? Csv::guarded(text) : text);
        }
        for (const QVariant& extra : extras)
            fields.append(extraText(extra, format_));
        buffer_ += Csv::line(fields).toUtf8();
    } else {
        QString object = QStringLiteral("%1\n  {\"Record\": %2").arg(first_ ? "" : ",").arg(number);
        const auto add = [&](const QString& name, const QString& value) {
            object += QStringLiteral(", ") + jsonString(name) + QStringLiteral(": ") + value;
        };
        for (const auto& column : columns_) {
            // JSON has no NaN or infinity: such a value is written as null.
            const bool null = unknown(column) ||
                              (!column.isText() && !RecordColumns::isFiniteNumber(record, column));
            add(QString::fromLatin1(column.name),
                column.isText() ? jsonString(RecordColumns::text(record, column))
                : null          ? QStringLiteral("null")
                                : RecordColumns::text(record, column));
        }
        for (qsizetype i = 0; i < extras.size(); ++i)
            add(layout_.extraColumns.value(i), extraText(extras[i], format_));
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
