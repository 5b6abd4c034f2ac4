#include "catalog/transistorrecord.h"

#include "catalog/codepage.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

bool encodeText(const QString& text, const Field& field, RecordBytes& bytes) {
    QByteArray encoded;
    if (!CodePage::encode(text, encoded) || encoded.size() > field.width)
        return false;
    std::memset(bytes.data() + field.offset, ' ', field.width);
    std::memcpy(bytes.data() + field.offset, encoded.constData(), encoded.size());
    return true;
}

} // namespace

QStringView comparableDesignation(const RecordBytes& bytes, DesignationBuffer& buffer) {
    const Field& typ = field(Field::Typ);
    for (int i = 0; i < typ.width; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[typ.offset + i]);
        buffer[i] = CodePage::decodeByteUpper(byte);
    }
    return CodePage::trimmedBlanks(QStringView(buffer.data(), buffer.size()));
}

QString comparableDesignation(QStringView text) {
    return CodePage::upperCased(CodePage::trimmedBlanks(text));
}

const RecordBytes& blankRecordBytes() {
    static const RecordBytes blank = [] {
        RecordBytes b;
        for (const Field& f : Fields)
            std::memset(b.data() + f.offset, f.isText() ? ' ' : 0, f.width);
        return b;
    }();
    return blank;
}

TransistorRecord TransistorRecord::decode(const RecordBytes& bytes) {
    TransistorRecord r;
    for (const Field& f : Fields) {
        switch (f.kind) {
        case Field::Kind::Text:
            r.*f.text = CodePage::decode(bytes.data() + f.offset, f.width);
            break;
        case Field::Kind::Float:
            r.*f.number = recordFloat(bytes, f.offset);
            break;
        case Field::Kind::Int16:
            r.hFE = recordHfe(bytes);
            break;
        }
    }
    return r;
}

bool TransistorRecord::encode(RecordBytes& bytes, QString* failedField) const {
    // Texts first: a record that cannot be stored fails before any number is written.
    for (const Field& f : Fields) {
        if (f.isText() && !encodeText(this->*f.text, f, bytes)) {
            if (failedField)
                *failedField = QString::fromLatin1(f.name);
            return false;
        }
    }
    for (const Field& f : Fields) {
        if (f.kind == Field::Kind::Float)
            qToLittleEndian(std::bit_cast<quint32>(this->*f.number), bytes.data() + f.offset);
        else if (f.kind == Field::Kind::Int16)
            qToLittleEndian(this->hFE, bytes.data() + f.offset);
    }
    return true;
}
