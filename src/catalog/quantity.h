#pragma once

#include "transistorrecord.h"

#include <array>

// The nine rated quantities of a record, described once for every front end: where each lies
// in the record, how texts name and show it, which boxes and options hold it, and which way
// a substitute may differ from the original.
struct Quantity {
    enum Id { Ic, Vcb, Vce, Veb, Tj, Ft, Cob, Ptot, hFE };

    Id id;
    int offset;                      // in the record
    float TransistorRecord::*member; // null for hFE, the one 16-bit integer
    const char* label;               // in texts, result lines, CSV columns and messages
    const char* unit;                // right after a value in the main window (UTF-8)
    const char* box;                 // the main window's box
    const char* minimumBox;          // the search window's range; null where it has none
    const char* maximumBox;
    const char* option;  // the catalog tool's option
    const char* siUnit;  // the SI unit option values are written in; empty for a plain number
    double siPerUnit;    // one record unit in SI units (1 MHz is 1E6 Hz)
    bool largerIsBetter; // a rating or gain; a capacitance is better smaller

    bool isInteger() const { return member == nullptr; }
    double valueOf(const TransistorRecord& record) const {
        return isInteger() ? double(record.hFE) : double(record.*member);
    }
    double storedValue(const RecordBytes& bytes) const {
        return isInteger() ? double(recordHfe(bytes)) : double(recordFloat(bytes, offset));
    }
};

// In record order.
inline constexpr std::array<Quantity, 9> Quantities{{
    {Quantity::Ic, RecordField::Ic, &TransistorRecord::Ic, "Ic", "A", "txtIc", "inIC", "inICM",
     "ic", "A", 1, true},
    {Quantity::Vcb, RecordField::Vcb, &TransistorRecord::Vcb, "Vcb", "V", "txtVCB", "inVcb",
     "inVCBM", "vcb", "V", 1, true},
    {Quantity::Vce, RecordField::Vce, &TransistorRecord::Vce, "Vce", "V", "txtVCE", "inVce",
     "inVCEM", "vce", "V", 1, true},
    {Quantity::Veb, RecordField::Veb, &TransistorRecord::Veb, "Veb", "V", "txtVEB", "inVeb",
     "inVEBM", "veb", "V", 1, true},
    {Quantity::Tj, RecordField::Tj, &TransistorRecord::Tj, "Tj", "°C", "txtTemp", nullptr, nullptr,
     "tj", "°C", 1, true},
    {Quantity::Ft, RecordField::Ft, &TransistorRecord::Ft, "Ft", "MHz", "txtFt", "inFT", "inFTM",
     "ft", "Hz", 1e6, true},
    {Quantity::Cob, RecordField::Cob, &TransistorRecord::Cob, "Cob", "pF", "txtCob", nullptr,
     nullptr, "cob", "F", 1e-12, false},
    {Quantity::Ptot, RecordField::Ptot, &TransistorRecord::Ptot, "Ptot", "W", "txtPower", "inP",
     "inPM", "ptot", "W", 1, true},
    {Quantity::hFE, RecordField::hFE, nullptr, "hFE", "", "txtHFE", "inHFE", "inHFEM", "hfe", "", 1,
     true},
}};

inline constexpr const Quantity& quantity(Quantity::Id id) {
    return Quantities[id];
}

// The seven quantities the search has ranges for, in the order the search window reads its
// criteria and a result line lists them.
inline constexpr std::array<Quantity::Id, 7> SearchedQuantities{
    Quantity::Ic,   Quantity::Vcb, Quantity::Vce, Quantity::Veb,
    Quantity::Ptot, Quantity::hFE, Quantity::Ft};
