#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// What kind of part a record holds: a single transistor or a Darlington pair, each maybe
// with a built-in collector-emitter (damper) diode and/or built-in base resistors. It is kept
// in the record's 3-byte Spare field, which the windows never read:
//
//   byte 0     '0' + flags: 1 Darlington, 2 damper diode, 4 base resistors ('0' to '7')
//   bytes 1-2  the lead order, two distinct letters of E, B, C (the third lead is the one
//              left), or two blanks while it is not known
//
// Anything else, blanks included, is "not known", so the Spare bytes of older catalogs keep
// their meaning and an all-blank Spare stays the form of a part whose kind is not known.
// As text: "BJT" or "Darlington", then "+damper" and/or "+resistors".
struct PartKind {
    bool darlington = false;
    bool damper = false;
    bool resistors = false;

    // The kind a Spare field holds (3 characters as stored), if it holds one.
    static std::optional<PartKind> fromSpare(QStringView spare);
    // The kind a text names, blanks around and letter case ignored; nothing for another text.
    static std::optional<PartKind> fromText(QStringView text);

    QString text() const;
    // The character byte 0 of Spare holds for this kind.
    char spareCode() const;

    bool operator==(const PartKind&) const = default;
};
