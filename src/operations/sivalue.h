#pragma once

#include "catalog/quantity.h"

#include <QString>
#include <QStringView>

// A number typed on the command line, with an optional SI prefix and unit, turned into the
// text a search box would hold, so the search reads it exactly as the window reads a box.
//
//   100m, 100mA, 0.1, 0,1, .1   all 0.1 (A)
//   1k5, 1.5k, 1500             all 1500
//   4u7                         4.7e-6
//   2e3                         2000
//
// Prefixes: p n u µ m k K M G (m is milli, M is mega). The unit, optional, is the quantity's SI
// unit (A for Ic, V for the voltages, W for Ptot, Hz for Ft); hFE takes none. A quantity the
// catalog keeps in a scaled unit (Ft in MHz) reads a plain number in that unit, and a number
// with a prefix or the unit in SI units: 300, 300M and 300MHz are all 300 MHz, 1G5 is
// 1500 MHz and 100k is 0.1 MHz.
namespace SiValue {

// The box text ("100E-3") for input, or false with error saying what is wrong.
bool boxText(QStringView input, const Quantity& quantity, QString& text, QString& error);

} // namespace SiValue
