#pragma once

#include "catalog/transistorrecord.h"

#include <QMetaType>
#include <QTest>

#include <concepts>

Q_DECLARE_METATYPE(TransistorRecord)

// A sound small-signal NPN transistor under the given designation. Tests compare texts made
// from these values, so they stay as they are; a case changes only the fields it is about.
inline TransistorRecord soundPart(const QString& typ) {
    return {.Typ = typ,
            .Pol = "NPN Si",
            .TO = "TO92",
            .Ic = 0.1f,
            .Vcb = 50,
            .Vce = 45,
            .Veb = 6,
            .Tj = 150,
            .Ft = 300,
            .Cob = 4.5f,
            .Zam = "BC547",
            .Ptot = 0.3f,
            .hFE = 110};
}

template <std::invocable<TransistorRecord&> Change>
TransistorRecord soundPart(const QString& typ, Change change) {
    TransistorRecord record = soundPart(typ);
    change(record);
    return record;
}

// The values a search compares, in the order a result line shows them.
struct SearchedValues {
    float Ic, Vcb, Vce, Veb, Ptot;
    qint16 hFE;
    float Ft;
};

// A sound part with the polarity and searched values of a search case.
inline TransistorRecord soundPart(const QString& typ, const QString& pol, const SearchedValues& v) {
    return soundPart(typ, [&](TransistorRecord& r) {
        r.Pol = pol;
        r.Ic = v.Ic;
        r.Vcb = v.Vcb;
        r.Vce = v.Vce;
        r.Veb = v.Veb;
        r.Ptot = v.Ptot;
        r.hFE = v.hFE;
        r.Ft = v.Ft;
    });
}

// The 73 bytes a record is stored as; fails the test when it cannot be stored.
inline RecordBytes bytesOf(const TransistorRecord& record) {
    RecordBytes bytes{};
    if (!record.encode(bytes))
        QTest::qFail("record fixture does not fit its fields", __FILE__, __LINE__);
    return bytes;
}

// The record as read back from the file: text fields padded with blanks to their width.
inline TransistorRecord stored(const TransistorRecord& record) {
    return TransistorRecord::decode(bytesOf(record));
}
