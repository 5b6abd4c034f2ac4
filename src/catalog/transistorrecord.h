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

namespace RecordField {
struct Text {
    int offset;
    int width;
};
inline constexpr Text Typ{0, 10};
inline constexpr Text Pol{10, 6};
inline constexpr Text TO{16, 8};
inline constexpr int Ic = 24;
inline constexpr int Vcb = 28;
inline constexpr int Vce = 32;
inline constexpr int Veb = 36;
inline constexpr int Tj = 40;
inline constexpr int Ft = 44;
inline constexpr int Cob = 48;
inline constexpr Text Zam{52, 12};
inline constexpr int Ptot = 64;
inline constexpr int hFE = 68;
inline constexpr Text Spare{70, 3};
} // namespace RecordField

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

// What a record reads as where the file has no bytes for it: blank texts and zero numbers.
const RecordBytes& blankRecordBytes();

// The designation of a stored record trimmed of blanks and upper-cased, as lookups compare
// it; decoded into the caller's buffer so that a scan never allocates.
using DesignationBuffer = std::array<QChar, RecordField::Typ.width>;
QStringView comparableDesignation(const RecordBytes& bytes, DesignationBuffer& buffer);
// A typed designation or fragment the same way: blanks trimmed, upper-cased.
QString comparableDesignation(QStringView text);

// Inline: a catalog scan reads these for every record.
inline float recordFloat(const RecordBytes& bytes, int offset) {
    return std::bit_cast<float>(qFromLittleEndian<quint32>(bytes.data() + offset));
}

inline qint16 recordHfe(const RecordBytes& bytes) {
    return qFromLittleEndian<qint16>(bytes.data() + RecordField::hFE);
}
