#include "recordcolumns.h"

#include "codepage.h"
#include "failuretext.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace RecordColumns {

namespace {

// Typed as the record is, so one mapping serves reading and writing.
template <typename Record> auto textField(Record& r, Column column) -> decltype(&r.Typ) {
    switch (column) {
    case Typ:
        return &r.Typ;
    case Pol:
        return &r.Pol;
    case TO:
        return &r.TO;
    case Zam:
        return &r.Zam;
    case Spare:
        return &r.Spare;
    default:
        return nullptr;
    }
}

template <typename Record> auto floatField(Record& r, Column column) -> decltype(&r.Ic) {
    switch (column) {
    case Ic:
        return &r.Ic;
    case Vcb:
        return &r.Vcb;
    case Vce:
        return &r.Vce;
    case Veb:
        return &r.Veb;
    case Tj:
        return &r.Tj;
    case Ft:
        return &r.Ft;
    case Cob:
        return &r.Cob;
    case Ptot:
        return &r.Ptot;
    default:
        return nullptr;
    }
}

int fieldWidth(Column column) {
    switch (column) {
    case Typ:
        return RecordField::Typ.width;
    case Pol:
        return RecordField::Pol.width;
    case TO:
        return RecordField::TO.width;
    case Zam:
        return RecordField::Zam.width;
    default:
        return RecordField::Spare.width;
    }
}

bool readText(Column column, QStringView text, QString& into, QString& error) {
    QByteArray encoded;
    if (!CodePage::encode(text, encoded)) {
        for (const char32_t c : text.toUcs4()) {
            const QString character = QString::fromUcs4(&c, 1);
            if (!CodePage::encode(character, encoded)) {
                error = QStringLiteral("%1 holds \"%2\" (%3), which has no Windows-1250 form")
                            .arg(quotedValue(text), character, codePointName(c));
                return false;
            }
        }
    }
    if (encoded.size() > fieldWidth(column)) {
        error = QStringLiteral("%1 is %2 bytes in Windows-1250; the field holds %3")
                    .arg(quotedValue(text))
                    .arg(encoded.size())
                    .arg(fieldWidth(column));
        return false;
    }
    if (column == Pol && !text.startsWith(u"NPN") && !text.startsWith(u"PNP")) {
        error = QStringLiteral("%1 does not begin with NPN or PNP").arg(quotedValue(text));
        return false;
    }
    into = text.toString();
    return true;
}

// The number's text in plain ASCII, or an empty array when it holds anything else.
QByteArray asciiNumber(QStringView text) {
    QByteArray ascii;
    for (QChar c : text) {
        if (c.unicode() > 0x7e)
            return {};
        ascii.append(char(c.unicode()));
    }
    return ascii;
}

bool readFloat(QStringView text, float& into, QString& error) {
    const QStringView trimmed = CodePage::trimmedBlanks(text);
    if (trimmed.isEmpty()) {
        into = 0; // unknown
        return true;
    }
    const QByteArray ascii = asciiNumber(trimmed);
    float value = 0;
    const auto [end, status] =
        std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (ascii.isEmpty() || end != ascii.constData() + ascii.size() ||
        status == std::errc::invalid_argument) {
        error = QStringLiteral("%1 is not a number").arg(quotedValue(trimmed));
        return false;
    }
    if (status == std::errc::result_out_of_range) {
        error =
            QStringLiteral("%1 is outside the range of a 32-bit float").arg(quotedValue(trimmed));
        return false;
    }
    if (!std::isfinite(value)) {
        error = QStringLiteral("%1 is not a finite number").arg(quotedValue(trimmed));
        return false;
    }
    into = value;
    return true;
}

bool readHfe(QStringView text, qint16& into, QString& error) {
    const QStringView trimmed = CodePage::trimmedBlanks(text);
    if (trimmed.isEmpty()) {
        into = 0;
        return true;
    }
    const QByteArray ascii = asciiNumber(trimmed);
    long long value = 0;
    const auto [end, status] =
        std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (ascii.isEmpty() || end != ascii.constData() + ascii.size() ||
        status == std::errc::invalid_argument) {
        error = QStringLiteral("%1 is not a whole number").arg(quotedValue(trimmed));
        return false;
    }
    if (status == std::errc::result_out_of_range || value < std::numeric_limits<qint16>::min() ||
        value > std::numeric_limits<qint16>::max()) {
        error = QStringLiteral("%1 is outside -32768..32767").arg(quotedValue(trimmed));
        return false;
    }
    into = qint16(value);
    return true;
}

} // namespace

QString name(Column column) {
    static const char* const names[Count] = {"Typ", "Pol", "TO",  "Ic",  "Vcb",  "Vce", "Veb",
                                             "Tj",  "Ft",  "Cob", "Zam", "Ptot", "hFE", "Spare"};
    return QString::fromLatin1(names[column]);
}

QList<Column> columns(bool withSpare) {
    QList<Column> all;
    for (int c = 0; c < Count; ++c) {
        if (c != Spare || withSpare)
            all.append(Column(c));
    }
    return all;
}

bool isText(Column column) {
    const TransistorRecord probe;
    return textField(probe, column) != nullptr;
}

QString floatText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

QString text(const TransistorRecord& record, Column column) {
    if (const QString* t = textField(record, column)) {
        qsizetype end = t->size();
        while (end > 0 && t->at(end - 1) == u' ')
            --end;
        return t->left(end);
    }
    if (const float* f = floatField(record, column))
        return floatText(*f);
    return QString::number(record.hFE);
}

bool isFiniteNumber(const TransistorRecord& record, Column column) {
    if (const float* f = floatField(record, column))
        return std::isfinite(*f);
    return column == hFE;
}

bool survivesExport(const RecordBytes& bytes) {
    const TransistorRecord record = TransistorRecord::decode(bytes);
    for (Column column : columns(true)) {
        if (!isText(column) && !isFiniteNumber(record, column))
            return false;
    }
    RecordBytes again;
    return record.encode(again) && again == bytes;
}

bool setText(TransistorRecord& record, Column column, QStringView text, QString& error) {
    if (QString* t = textField(record, column))
        return readText(column, text, *t, error);
    if (float* f = floatField(record, column))
        return readFloat(text, *f, error);
    return readHfe(text, record.hFE, error);
}

} // namespace RecordColumns
