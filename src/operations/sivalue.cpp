#include "operations/sivalue.h"

#include "catalog/numbertext.h"

#include <QRegularExpression>

#include <cmath>

namespace SiValue {

namespace {

int prefixExponent(QStringView prefix) {
    if (prefix.isEmpty())
        return 0;
    switch (prefix.front().unicode()) {
    case u'p':
        return -12;
    case u'n':
        return -9;
    case u'u':
    case u'\u00b5':
    case u'\u03bc':
        return -6;
    case u'm':
        return -3;
    case u'k':
    case u'K':
        return 3;
    case u'M':
        return 6;
    default: // G
        return 9;
    }
}

} // namespace

bool boxText(QStringView input, const Quantity& quantity, QString& text, QString& error) {
    // sign, then either digits-prefix-digits ("1k5") or a decimal number with an optional
    // exponent and prefix; then an optional unit.
    static const QRegularExpression pattern(QStringLiteral(
        "^([+-]?)(?:(\\d+)([pnuµμmkKMG])(\\d+)|(\\d*)(?:[.,](\\d*))?(?:[eE]([+-]?\\d{1,4}))?"
        "([pnuµμmkKMG])?)([A-Za-z]*)$"));
    const QString trimmed = input.trimmed().toString();
    const auto match = pattern.match(trimmed);
    const bool infix = match.hasMatch() && match.capturedLength(3) > 0;
    const QString whole = infix ? match.captured(2) : match.captured(5);
    const QString fraction = infix ? match.captured(4) : match.captured(6);
    if (!match.hasMatch() || (whole.isEmpty() && fraction.isEmpty())) {
        error = QStringLiteral("'%1' is not a number").arg(trimmed);
        return false;
    }
    const QString unit = match.captured(9);
    const QString siUnit = QString::fromUtf8(quantity.siUnit);
    if (!unit.isEmpty() && unit.compare(siUnit, Qt::CaseInsensitive) != 0) {
        error = siUnit.isEmpty() ? QStringLiteral("'%1': %2 takes no unit")
                                       .arg(trimmed, QLatin1StringView(quantity.label()))
                                 : QStringLiteral("'%1': the unit here is %2").arg(trimmed, siUnit);
        return false;
    }
    const QString prefix = infix ? match.captured(3) : match.captured(8);
    int exponent = match.captured(7).toInt() + prefixExponent(prefix);
    // A value given in SI units (with a prefix or the unit) is scaled to the catalog's unit.
    if (!prefix.isEmpty() || !unit.isEmpty())
        exponent -= int(std::lround(std::log10(quantity.siPerUnit)));
    text = match.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + fraction +
           u'E' + QString::number(exponent);
    const double value = quantity.isInteger() ? ValText(text) : ParseDecimal(text);
    if (!std::isfinite(value)) {
        error = QStringLiteral("'%1' is beyond the range of the catalog's numbers").arg(trimmed);
        return false;
    }
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    if (value == 0 && (whole + fraction).contains(nonZeroDigit)) {
        error = QStringLiteral("'%1' is too small for the catalog's numbers: it would be 0")
                    .arg(trimmed);
        return false;
    }
    return true;
}

} // namespace SiValue
