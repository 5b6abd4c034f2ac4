#include "catalog/numbertext.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The float written with %.7G rules in the C locale, whatever the process locale is.
std::string sevenDigitText(float value) {
    if (std::isnan(value))
        return "NAN";
    if (value == 0)
        return "0"; // also for -0, which would otherwise keep its sign
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::general, 7)
            .ptr;
    std::string text(buffer, end);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return text;
}

} // namespace

QChar localeDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

double ValText(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skip = [&] {
        while (i < n && isSkipped(text[i]))
            ++i;
    };
    auto readDigits = [&](std::string& into) {
        int count = 0;
        for (skip(); i < n && isDigit(text[i]); skip()) {
            into.push_back(char(text[i].unicode()));
            ++i;
            ++count;
        }
        return count;
    };

    std::string number;
    skip();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    number.push_back('0');
    int mantissaDigits = readDigits(number);
    if (i < n && text[i] == u'.') {
        ++i;
        number.push_back('.');
        mantissaDigits += readDigits(number);
    }
    if (mantissaDigits == 0)
        return 0;

    bool positiveExponent = true;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        const qsizetype beforeExponent = i;
        std::string exponent = "e";
        ++i;
        skip();
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            positiveExponent = text[i] == u'+';
            exponent.push_back(char(text[i].unicode()));
            ++i;
        }
        if (readDigits(exponent) > 0)
            number += exponent;
        else
            i = beforeExponent;
    }

    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = positiveExponent ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

float ParseDecimal(QString text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    const double value = ValText(text);
    // Round to the nearest float as the hardware does, written out because a conversion
    // beyond the float range is undefined in C++: up to half a step past the float maximum
    // rounds down to it, further out is infinity.
    constexpr double maximum = std::numeric_limits<float>::max();
    constexpr double overflow = maximum + 0x1p103; // halfway to the next power of two, 2^128
    const double magnitude = std::fabs(value);
    if (magnitude > maximum) {
        const float rounded =
            magnitude < overflow ? float(maximum) : std::numeric_limits<float>::infinity();
        return value < 0 ? -rounded : rounded;
    }
    return static_cast<float>(value);
}

QString LocaleNumberText(float value, QChar decimalSeparator) {
    QString text = QString::fromStdString(sevenDigitText(value));
    text.replace(u'.', decimalSeparator);
    return text;
}

QString LocaleNumberText(qint16 value) {
    return QString::number(value);
}

QString SignedNumberText(float value) {
    std::string text = sevenDigitText(value);
    const bool negative = text.front() == '-';
    const std::size_t digits = negative ? 1 : 0;
    if (text.compare(digits, 2, "0.") == 0)
        text.erase(digits, 1);
    return QString::fromStdString(negative ? text : " " + text);
}

QString SignedNumberText(qint16 value) {
    return value < 0 ? QString::number(value) : QStringLiteral(" ") + QString::number(value);
}

QString IntegerText(qint32 value) {
    return QString::number(value);
}

QString shortestFloatText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}
