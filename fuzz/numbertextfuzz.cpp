#include "fuzzentries.h"

#include "catalog/numbertext.h"
#include "fuzzcheck.h"

#include <QString>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A written float holds 7 significant digits, so it reads back within half a unit of the
// seventh digit (5e-7 of the value) plus the float's own rounding; below the normal range
// the spacing of floats sets the limit.
bool closeEnough(float read, float value) {
    const double difference = std::fabs(double(read) - double(value));
    return difference <=
           5.7e-7 * std::fabs(double(value)) + double(std::numeric_limits<float>::denorm_min());
}

// The forms the windows write must read back through ParseDecimal, and the number read
// back must write as the same text: a value handed from window to window keeps its text.
void checkFloat(float value) {
    const QString fixed = SignedNumberText(value);
    if (!std::isfinite(value))
        return;
    FUZZ_CHECK(fixed.front() == (std::signbit(value) && value != 0 ? u'-' : u' '));
    const float read = ParseDecimal(fixed);
    FUZZ_CHECK(closeEnough(read, value));
    FUZZ_CHECK(SignedNumberText(read) == fixed);
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        const QString shown = LocaleNumberText(value, separator);
        FUZZ_CHECK(ParseDecimal(shown) == read);
        FUZZ_CHECK(ParseDecimal(shown + QStringLiteral("pF")) == read);
        FUZZ_CHECK(LocaleNumberText(read, separator) == shown);
    }
}

void checkInteger(qint16 value) {
    FUZZ_CHECK(ValText(SignedNumberText(value)) == value);
    FUZZ_CHECK(ParseDecimal(LocaleNumberText(value)) == value);
}

} // namespace

namespace FuzzEntry {

void numberText(const std::uint8_t* data, std::size_t size) {
    // Any text: a number or 0, and never NaN, which no text stands for.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    FUZZ_CHECK(!std::isnan(ValText(text)));
    FUZZ_CHECK(!std::isnan(ParseDecimal(text)));

    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        quint32 bits;
        std::memcpy(&bits, data + at, 4);
        checkFloat(std::bit_cast<float>(bits));
    }
    for (std::size_t at = 0; at + 2 <= size; at += 2) {
        qint16 value;
        std::memcpy(&value, data + at, 2);
        checkInteger(value);
    }
}

} // namespace FuzzEntry
