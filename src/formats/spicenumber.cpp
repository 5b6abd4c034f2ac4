#include "formats/spicenumber.h"

#include <QByteArray>

#include <charconv>
#include <cmath>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The length of the decimal number at the start of text (sign, digits, point, exponent);
// 0 when there is none.
qsizetype numberLength(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0;
    // An "e" begins an exponent only when digits follow; otherwise it is a unit letter.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// The scale factor a suffix begins with and its length; "meg" and "mil" before "m".
double scaleOf(QStringView suffix, qsizetype& length) {
    length = 3;
    if (suffix.startsWith(u"meg", Qt::CaseInsensitive))
        return 1e6;
    if (suffix.startsWith(u"mil", Qt::CaseInsensitive))
        return 25.4e-6;
    length = 1;
    switch (suffix.isEmpty() ? 0 : suffix[0].toLower().unicode()) {
    case u'f':
        return 1e-15;
    case u'p':
        return 1e-12;
    case u'n':
        return 1e-9;
    case u'u':
        return 1e-6;
    case u'm':
        return 1e-3;
    case u'k':
        return 1e3;
    case u'g':
        return 1e9;
    case u't':
        return 1e12;
    default:
        length = 0;
        return 1;
    }
}

} // namespace

std::optional<double> spiceNumber(QStringView text) {
    const qsizetype length = numberLength(text);
    if (length == 0)
        return std::nullopt;
    const QByteArray ascii = text.first(length).toLatin1();
    // from_chars takes no plus sign.
    const qsizetype skip = ascii.startsWith('+') ? 1 : 0;
    double value = 0;
    const auto [end, status] =
        std::from_chars(ascii.constData() + skip, ascii.constData() + ascii.size(), value);
    if (status != std::errc() || end != ascii.constData() + ascii.size())
        return std::nullopt;
    qsizetype scaleLength = 0;
    const QStringView suffix = text.sliced(length);
    value *= scaleOf(suffix, scaleLength);
    for (QChar c : suffix.sliced(scaleLength)) {
        if (!isAsciiLetter(c))
            return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
