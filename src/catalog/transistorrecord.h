#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>
#include <bit>

// The on-disk form of one transistor: 73 bytes, no header, texts in Windows-1250 padded
// with blanks, numbers as little-endian IEEE binary32 floats and a two's-complement int16.
inline constexpr int RecordSize = 73;
using RecordBytes = std::array<char, RecordSize>;

// One record in memory. Text fields keep their full width, padding included; whoever shows
// or compares a text trims it.
struct TransistorRecord {
    QString Typ;
    QString Pol;
    QString TO;
    float Ic = 0;
    float Vcb = 0;
    float Vce = 0;
    float Veb = 0;
    float Tj = 0;
    float Ft = 0;
    float Cob = 0;
    QString Zam;
    float Ptot = 0;
    qint16 hFE = 0;
    QString Spare;

    static TransistorRecord decode(const RecordBytes& bytes);
    // Fails (returns false) when a text is wider than its field or has no Windows-1250 form.
    bool encode(RecordBytes& bytes, QString* failedField = nullptr) const;
};

// Every field of a record, described once: decoding, encoding, the table columns, the check
// and the catalog summary all go through this list.
struct Field {
    enum Id { Typ, Pol, TO, Ic, Vcb, Vce, Veb, Tj, Ft, Cob, Zam, Ptot, hFE, Spare };
    enum class Kind { Text, Float, Int16 };

    Id id;
    const char* name; // as in the record, and as a table column or a check names it
    Kind kind;
    int offset;
    int width;                                 // in bytes
    QString TransistorRecord::*text = nullptr; // for a text
    float TransistorRecord::*number = nullptr; // for a float; hFE is the one 16-bit integer

    constexpr bool isText() const { return kind == Kind::Text; }
};

inline constexpr std::array<Field, 14> Fields{{
    {Field::Typ, "Typ", Field::Kind::Text, 0, 10, &TransistorRecord::Typ},
    {Field::Pol, "Pol", Field::Kind::Text, 10, 6, &TransistorRecord::Pol},
    {Field::TO, "TO", Field::Kind::Text, 16, 8, &TransistorRecord::TO},
    {Field::Ic, "Ic", Field::Kind::Float, 24, 4, nullptr, &TransistorRecord::Ic},
    {Field::Vcb, "Vcb", Field::Kind::Float, 28, 4, nullptr, &TransistorRecord::Vcb},
    {Field::Vce, "Vce", Field::Kind::Float, 32, 4, nullptr, &TransistorRecord::Vce},
    {Field::Veb, "Veb", Field::Kind::Float, 36, 4, nullptr, &TransistorRecord::Veb},
    {Field::Tj, "Tj", Field::Kind::Float, 40, 4, nullptr, &TransistorRecord::Tj},
    {Field::Ft, "Ft", Field::Kind::Float, 44, 4, nullptr, &TransistorRecord::Ft},
    {Field::Cob, "Cob", Field::Kind::Float, 48, 4, nullptr, &TransistorRecord::Cob},
    {Field::Zam, "Zam", Field::Kind::Text, 52, 12, &TransistorRecord::Zam},
    {Field::Ptot, "Ptot", Field::Kind::Float, 64, 4, nullptr, &TransistorRecord::Ptot},
    {Field::hFE, "hFE", Field::Kind::Int16, 68, 2},
    {Field::Spare, "Spare", Field::Kind::Text, 70, 3, &TransistorRecord::Spare},
}};

inline constexpr const Field& field(Field::Id id) {
    return Fields[id];
}

namespace FieldChecks {
constexpr bool idsInOrder() {
    for (size_t i = 0; i < Fields.size(); ++i) {
        if (Fields[i].id != Field::Id(i))
            return false;
    }
    return true;
}
// Each field starts where the one before it ends, and each kind has its one width.
constexpr bool backToBack() {
    int next = 0;
    for (const Field& f : Fields) {
        const bool widthFits = f.kind == Field::Kind::Text    ? f.width > 0 && f.text != nullptr
                               : f.kind == Field::Kind::Float ? f.width == 4 && f.number != nullptr
                                                              : f.width == 2;
        if (f.offset != next || !widthFits)
            return false;
        next += f.width;
    }
    return next == RecordSize;
}
} // namespace FieldChecks
static_assert(FieldChecks::idsInOrder(), "Fields is indexed by Field::Id");
static_assert(FieldChecks::backToBack(), "the fields fill the 73 bytes of a record exactly");

// What a record reads as where the file has no bytes for it: blank texts and zero numbers.
const RecordBytes& blankRecordBytes();

// The designation of a stored record trimmed of blanks and upper-cased, as lookups compare
// it; decoded into the caller's buffer so that a scan never allocates.
using DesignationBuffer = std::array<QChar, field(Field::Typ).width>;
QStringView comparableDesignation(const RecordBytes& bytes, DesignationBuffer& buffer);
// A typed designation or fragment the same way: blanks trimmed, upper-cased.
QString comparableDesignation(QStringView text);

// Inline: a catalog scan reads these for every record.
inline float recordFloat(const RecordBytes& bytes, int offset) {
    return std::bit_cast<float>(qFromLittleEndian<quint32>(bytes.data() + offset));
}

inline qint16 recordHfe(const RecordBytes& bytes) {
    return qFromLittleEndian<qint16>(bytes.data() + field(Field::hFE).offset);
}
