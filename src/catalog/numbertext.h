#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The program's five number-text conversions. Their exact forms are an interface: texts one
// window writes are read back as numbers by another.

// The decimal separator of the default QLocale (the system locale unless a test or caller
// set another with QLocale::setDefault).
QChar localeDecimalSeparator();

// Leading-number reading with "." as the only decimal point. Blanks, tabs and line feeds are
// skipped anywhere; reading stops at the first character that cannot continue the number;
// a text without a number gives 0. Beyond the double range: +/-infinity, or 0 for underflow.
double ValText(QStringView text);

// ValText after turning the first "," into ".", rounded to a 32-bit float.
float ParseDecimal(QString text);

// At most 7 significant digits, plain decimal for exponents -5 < e < 7, otherwise an "E"
// followed by a sign and at least two digits. "0" before the separator below 1, no blank.
QString LocaleNumberText(float value, QChar decimalSeparator = localeDecimalSeparator());
QString LocaleNumberText(qint16 value);

// The fixed form: "." as separator, a blank in front of zero and positive values, no "0"
// before the point below 1 (" .5", "-.5", " 45").
QString SignedNumberText(float value);
QString SignedNumberText(qint16 value);

QString IntegerText(qint32 value);

// The shortest text that reads back to the same float ("0.1", "1e+30", "-0", "nan", "inf"):
// how the tools write a catalog's numbers.
QString shortestFloatText(float value);
