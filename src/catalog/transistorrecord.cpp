#include "transistorrecord.h"

#include "codepage.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

QString decodeText(const RecordBytes& bytes, RecordField::Text field) {
    return CodePage::decode(bytes.data() + field.offset, field.width);
}

bool encodeText(const QString& text, RecordField::Text field, RecordBytes& bytes) {
    QByteArray encoded;
    if (!CodePage::encode(text, encoded) || encoded.size() > field.width)
        return false;
    std::memset(bytes.data() + field.offset, ' ', field.width);
    std::memcpy(bytes.data() + field.offset, encoded.constData(), encoded.size());
    return true;
}

void putFloat(RecordBytes& bytes, int offset, float value) {
    qToLittleEndian(std::bit_cast<quint32>(value), bytes.data() + offset);
}

} // namespace

QStringView comparableDesignation(const RecordBytes& bytes, DesignationBuffer& buffer) {
    for (int i = 0; i < RecordField::Typ.width; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[RecordField::Typ.offset + i]);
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
        b.fill(' ');
        std::memset(b.data() + RecordField::Ic, 0, RecordField::Zam.offset - RecordField::Ic);
        std::memset(b.data() + RecordField::Ptot, 0, RecordField::Spare.offset - RecordField::Ptot);
        return b;
    }();
    return blank;
}

TransistorRecord TransistorRecord::decode(const RecordBytes& bytes) {
    namespace F = RecordField;
    TransistorRecord r;
    r.Typ = decodeText(bytes, F::Typ);
    r.Pol = decodeText(bytes, F::Pol);
    r.TO = decodeText(bytes, F::TO);
    r.Ic = recordFloat(bytes, F::Ic);
    r.Vcb = recordFloat(bytes, F::Vcb);
    r.Vce = recordFloat(bytes, F::Vce);
    r.Veb = recordFloat(bytes, F::Veb);
    r.Tj = recordFloat(bytes, F::Tj);
    r.Ft = recordFloat(bytes, F::Ft);
    r.Cob = recordFloat(bytes, F::Cob);
    r.Zam = decodeText(bytes, F::Zam);
    r.Ptot = recordFloat(bytes, F::Ptot);
    r.hFE = recordHfe(bytes);
    r.Spare = decodeText(bytes, F::Spare);
    return r;
}

bool TransistorRecord::encode(RecordBytes& bytes, QString* failedField) const {
    namespace F = RecordField;
    const struct {
        const QString& text;
        RecordField::Text field;
        const char* name;
    } texts[] = {{this->Typ, F::Typ, "Typ"},
                 {this->Pol, F::Pol, "Pol"},
                 {this->TO, F::TO, "TO"},
                 {this->Zam, F::Zam, "Zam"},
                 {this->Spare, F::Spare, "Spare"}};
    for (const auto& t : texts) {
        if (!encodeText(t.text, t.field, bytes)) {
            if (failedField)
                *failedField = QString::fromLatin1(t.name);
            return false;
        }
    }
    putFloat(bytes, F::Ic, this->Ic);
    putFloat(bytes, F::Vcb, this->Vcb);
    putFloat(bytes, F::Vce, this->Vce);
    putFloat(bytes, F::Veb, this->Veb);
    putFloat(bytes, F::Tj, this->Tj);
    putFloat(bytes, F::Ft, this->Ft);
    putFloat(bytes, F::Cob, this->Cob);
    putFloat(bytes, F::Ptot, this->Ptot);
    qToLittleEndian(this->hFE, bytes.data() + RecordField::hFE);
    return true;
}
