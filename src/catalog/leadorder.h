#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Which lead of a part is the emitter, the base and the collector: three different letters of
// E, B and C for leads 1, 2 and 3 in the maker's numbering ("EBC"). The catalog tool keeps it
// in the record's Spare field beside the part's kind:
//
//   byte 0     the kind ('0' to '7') or a blank while it is not known
//   bytes 1-2  the letters of leads 1 and 2 (lead 3 is the one left), or two blanks
//
// Any other Spare content holds no lead order, so the Spare bytes of older catalogs keep
// their meaning.
namespace LeadOrder {

// "EBC" from a lead-order text (blanks around and letter case ignored); nothing for another.
std::optional<QString> fromText(QStringView text);
// The lead order a Spare field (3 characters as stored) holds, if it holds one.
std::optional<QString> fromSpare(QStringView spare);
// Spare with its lead order set to order (or cleared by an empty one); byte 0 kept.
QString withLeadOrder(QStringView spare, QStringView order);

} // namespace LeadOrder
