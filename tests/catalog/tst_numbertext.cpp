#include "catalog/numbertext.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

// QCOMPARE compares floating point fuzzily; these forms must read back exactly.
#define COMPARE_EXACT(actual, expected)                                                            \
    QVERIFY2((actual) == (expected), qPrintable(QStringLiteral("%1 != %2")                         \
                                                    .arg(double(actual), 0, 'g', 17)               \
                                                    .arg(double(expected), 0, 'g', 17)))

namespace {

using Limits = std::numeric_limits<float>;

// Significant digits of a written number: the mantissa without sign, point and leading zeros.
int significantDigits(const QString& text) {
    QString mantissa = text.section(u'E', 0, 0);
    mantissa.remove(u' ').remove(u'-').remove(u'.').remove(u',');
    while (mantissa.startsWith(u'0') && mantissa.size() > 1)
        mantissa.remove(0, 1);
    return int(mantissa.size());
}

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(systemLocale); }

    void valText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("unit after number") << "12.5V" << 12.5;
        QTest::newRow("blank then point first") << " .5" << 0.5;
        QTest::newRow("whole") << "150" << 150.0;
        QTest::newRow("comma stops") << "0,5A" << 0.0;
        QTest::newRow("comma alone stops") << "0,5" << 0.0;
        QTest::newRow("comma after digits") << "1,5" << 1.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("point first twice") << ".5.5" << 0.5;
        QTest::newRow("exponent") << "2E3" << 2000.0;
        QTest::newRow("lower-case negative exponent") << "2e-3" << 0.002;
        QTest::newRow("exponent then unit") << "1.5E+02V" << 150.0;
        QTest::newRow("exponent without digits") << "2E" << 2.0;
        QTest::newRow("exponent sign without digits") << "2E+" << 2.0;
        QTest::newRow("leading blank") << " 12" << 12.0;
        QTest::newRow("blank inside") << "1 2" << 12.0;
        QTest::newRow("tab and line feed inside") << "\t1\n5" << 15.0;
        QTest::newRow("blank after sign") << "- 3" << -3.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("dash") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("word") << "abc" << 0.0;
    }
    void valText() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        COMPARE_EXACT(ValText(text), expected);
    }

    void parseDecimal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("expected");
        QTest::newRow("comma and unit") << "0,5A" << 0.5f;
        QTest::newRow("comma") << "12,5" << 12.5f;
        QTest::newRow("comma only") << "0,5" << 0.5f;
        QTest::newRow("point") << "1.5" << 1.5f;
        QTest::newRow("blank then point first") << " .5" << 0.5f;
        QTest::newRow("whole") << "150" << 150.0f;
        QTest::newRow("dash") << "-" << 0.0f;
        QTest::newRow("empty") << "" << 0.0f;
        QTest::newRow("only the first comma") << "1,5,7" << 1.5f;
        QTest::newRow("degrees") << "150°C" << 150.0f;
        QTest::newRow("picofarads") << "2,5pF" << 2.5f;
        QTest::newRow("tenth with comma") << "0,1A" << 0.1f;
        QTest::newRow("tenth with point") << "0.1A" << 0.1f;
        QTest::newRow("signed form") << " 12.5" << 12.5f;
        QTest::newRow("negative") << "-3" << -3.0f;
        QTest::newRow("negative comma first") << "-,5" << -0.5f;
        QTest::newRow("exponent with comma and unit") << "1,5E-05A" << 1.5e-5f;
        QTest::newRow("largest written float") << "3,402823E+38" << 3.402823e38f;
        // Past the largest float: the nearest float up to half a step beyond, then infinity.
        QTest::newRow("just past the largest float") << "3.4028235E+38" << Limits::max();
        QTest::newRow("just past the largest, negative") << "-3,4028235E+38" << -Limits::max();
        QTest::newRow("halfway to the next power of two")
            << "340282356779733661637539395458142568448" << Limits::infinity();
        QTest::newRow("far past the largest float") << "1E39" << Limits::infinity();
    }
    void parseDecimal() {
        QFETCH(QString, text);
        QFETCH(float, expected);
        COMPARE_EXACT(ParseDecimal(text), expected);
    }

    void localeNumberText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("point");
        QTest::newRow("half") << 0.5f << "0,5"
                              << "0.5";
        QTest::newRow("whole") << 45.0f << "45"
                               << "45";
        QTest::newRow("two and a half") << 2.5f << "2,5"
                                        << "2.5";
        QTest::newRow("tenth") << 0.1f << "0,1"
                               << "0.1";
        QTest::newRow("negative under one") << -0.25f << "-0,25"
                                            << "-0.25";
        QTest::newRow("negative whole") << -5.0f << "-5"
                                        << "-5";
        QTest::newRow("zero") << 0.0f << "0"
                              << "0";
        QTest::newRow("negative zero") << -0.0f << "0"
                                       << "0";
        QTest::newRow("no thousands separator") << 1234567.0f << "1234567"
                                                << "1234567";
        QTest::newRow("plain fraction") << 123456.7f << "123456,7"
                                        << "123456.7";
        QTest::newRow("seventh digit rounded") << 0.12345678f << "0,1234568"
                                               << "0.1234568";
        QTest::newRow("small plain") << 1e-4f << "0,0001"
                                     << "0.0001";
        QTest::newRow("small exponent") << 1e-5f << "1E-05"
                                        << "1E-05";
        QTest::newRow("negative small exponent") << -1.5e-5f << "-1,5E-05"
                                                 << "-1.5E-05";
        QTest::newRow("tiny") << 1e-10f << "1E-10"
                              << "1E-10";
        QTest::newRow("smallest float") << Limits::denorm_min() << "1,401298E-45"
                                        << "1.401298E-45";
        QTest::newRow("large exponent") << 1e7f << "1E+07"
                                        << "1E+07";
        QTest::newRow("large rounded") << 12345678.0f << "1,234568E+07"
                                       << "1.234568E+07";
        QTest::newRow("largest float") << Limits::max() << "3,402823E+38"
                                       << "3.402823E+38";
    }
    void localeNumberText() {
        QFETCH(float, value);
        QFETCH(QString, comma);
        QFETCH(QString, point);
        QCOMPARE(LocaleNumberText(value, u','), comma);
        QCOMPARE(LocaleNumberText(value, u'.'), point);
    }

    void signedNumberText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half") << 0.5f << " .5";
        QTest::newRow("negative half") << -0.5f << "-.5";
        QTest::newRow("whole") << 45.0f << " 45";
        QTest::newRow("fraction") << 12.5f << " 12.5";
        QTest::newRow("tenth") << 0.1f << " .1";
        QTest::newRow("zero") << 0.0f << " 0";
        QTest::newRow("negative zero") << -0.0f << " 0";
        QTest::newRow("negative whole") << -3.0f << "-3";
        QTest::newRow("five characters") << 1.25f << " 1.25";
        QTest::newRow("thousands") << 1500.0f << " 1500";
        QTest::newRow("seventh digit rounded") << 0.12345678f << " .1234568";
        QTest::newRow("small plain") << 1e-4f << " .0001";
        QTest::newRow("negative small exponent") << -1.5e-5f << "-1.5E-05";
        QTest::newRow("large exponent") << 1e7f << " 1E+07";
        QTest::newRow("largest float") << Limits::max() << " 3.402823E+38";
    }
    void signedNumberText() {
        QFETCH(float, value);
        QFETCH(QString, expected);
        QCOMPARE(SignedNumberText(value), expected);
    }

    void int16Texts_data() {
        QTest::addColumn<qint16>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("zero") << qint16(0) << "0"
                              << " 0";
        QTest::newRow("gain") << qint16(150) << "150"
                              << " 150";
        QTest::newRow("negative") << qint16(-3) << "-3"
                                  << "-3";
        QTest::newRow("largest") << qint16(32767) << "32767"
                                 << " 32767";
        QTest::newRow("smallest") << qint16(-32768) << "-32768"
                                  << "-32768";
    }
    void int16Texts() {
        QFETCH(qint16, value);
        QFETCH(QString, locale);
        QFETCH(QString, fixed);
        QCOMPARE(LocaleNumberText(value), locale);
        QCOMPARE(SignedNumberText(value), fixed);
        COMPARE_EXACT(ParseDecimal(locale), float(value));
        COMPARE_EXACT(ParseDecimal(fixed), float(value));
    }

    void integerText_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("count") << 250 << "250";
        QTest::newRow("negative") << -7 << "-7";
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("largest") << std::numeric_limits<qint32>::max() << "2147483647";
        QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << "-2147483648";
    }
    void integerText() {
        QFETCH(qint32, value);
        QFETCH(QString, expected);
        QCOMPARE(IntegerText(value), expected);
    }

    // Every written form is read back by ParseDecimal: exactly for values that are a short
    // decimal number, and as the same seven-digit text for any other float.
    void readsBackWrittenTexts_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("exact");
        // clang-format off
        const float exact[] = {0.0f, 0.5f, -0.5f, 0.1f, 0.3f, 1.25f, 12.5f, -3.0f, 45.0f, 150.0f,
                               1500.0f, 1e-4f, 1e-5f, 1.5e-5f, -2.5e-7f, 1e-10f, 1e-38f,
                               123456.0f, 999999.0f, 1234567.0f, 0.1234567f, 1e7f, 1.5e12f,
                               3e38f, -3e38f, Limits::denorm_min()};
        // clang-format on
        for (float v : exact)
            QTest::addRow("%.9g", double(v)) << v << true;
        const float other[] = {Limits::max(), Limits::min(), 16777215.0f,
                               3.14159265f,   1.0f / 3.0f,   std::nextafter(1.0f, 2.0f),
                               -2.0f / 3.0f,  8589935616.0f};
        for (float v : other)
            QTest::addRow("%.9g", double(v)) << v << false;
    }
    void readsBackWrittenTexts() {
        QFETCH(float, value);
        QFETCH(bool, exact);
        const QString comma = LocaleNumberText(value, u',');
        const QString point = LocaleNumberText(value, u'.');
        const QString fixed = SignedNumberText(value);
        for (const QString& text : {comma, point, fixed}) {
            QVERIFY2(significantDigits(text) <= 7, qPrintable(text));
            for (const QString& unit : {QString(), QStringLiteral("°C")}) {
                const float read = ParseDecimal(text + unit);
                if (exact)
                    COMPARE_EXACT(read, value);
                QCOMPARE(SignedNumberText(read), fixed);
            }
        }
        QVERIFY(!comma.startsWith(u' '));
        QVERIFY(!point.startsWith(u' '));
        QCOMPARE(fixed.front(), value < 0 ? u'-' : u' ');
    }

    // A stored NaN is shown as "-" by the record view; its own forms must not look like a
    // number that reads back as something else.
    void notANumber() {
        const float nan = Limits::quiet_NaN();
        for (const QString& text : {LocaleNumberText(nan, u','), SignedNumberText(nan)}) {
            QVERIFY(!text.trimmed().isEmpty());
            COMPARE_EXACT(ParseDecimal(text), 0.0f);
        }
        QVERIFY(!LocaleNumberText(nan, u',').startsWith(u' '));
    }

    void separatorFromDefaultLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("half");
        QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland) << "0,5";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "0.5";
    }
    void separatorFromDefaultLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, half);
        QLocale::setDefault(locale);
        QCOMPARE(LocaleNumberText(0.5f), half);
        QCOMPARE(SignedNumberText(0.5f), QStringLiteral(" .5"));
    }

private:
    const QLocale systemLocale;
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
