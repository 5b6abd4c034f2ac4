#pragma once

#include <QStringView>

#include <optional>

// A number as circuit simulators read it in a model: a decimal number, then an optional scale
// factor (f p n u m k meg g t, and mil for a thousandth of an inch; any case; "m" is milli,
// "meg" mega), then letters that are ignored, so "40V" is 40 and "200mA" is 0.2. Nothing
// else may follow. Empty when the text is no such number or the number is beyond a double.
std::optional<double> spiceNumber(QStringView text);
