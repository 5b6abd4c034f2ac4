#include "ui/progress/pasek_stanu.h"

#include <QTest>

namespace {

constexpr int twipsPerPixel = 15;
const QRgb barColour = qRgb(128, 128, 255);

// The control placed in a shown host, so that size changes reach it as they do on screen.
struct Placed {
    QWidget host;
    Pasek_Stanu* bar = new Pasek_Stanu(&host);

    explicit Placed(QSize twips = {2220, 255}) {
        host.resize(800, 100);
        resize(twips);
        host.show();
    }
    void resize(QSize twips) { bar->resize(twips / twipsPerPixel); }

    // Runs writes such as "Max=100 Min=0 Value=37 Size=7575x255" in order.
    void run(const QString& script) {
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            const QString name = step.section(u'=', 0, 0);
            const QString argument = step.section(u'=', 1);
            if (name == u"Size") {
                resize({argument.section(u'x', 0, 0).toInt(), argument.section(u'x', 1).toInt()});
                continue;
            }
            const auto value = qint16(argument.toInt());
            if (name == u"Value")
                bar->setValue(value);
            else if (name == u"Max")
                bar->setMax(value);
            else if (name == u"Min")
                bar->setMin(value);
            else
                QTest::qFail(qPrintable("unknown step " + step), __FILE__, __LINE__);
        }
    }
};

// The bar's raster operation; the bar colour's opaque alpha keeps the result opaque.
QRgb mergePenNot(QRgb pen, QRgb destination) {
    return pen | ~destination;
}

} // namespace

class TestPasekStanu : public QObject {
    Q_OBJECT
private slots:
    void state_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");

        // Design size 2220 x 255 twips: 148 x 17 px, inner width 146.
        QTest::newRow("created") << "" << 73.f << 15.f << true << "0%";
        QTest::newRow("before the first Value") << "Max=100 Min=0" << 0.f << 15.f << false << "0%";
        QTest::newRow("host's first writes")
            << "Max=100 Min=0 Value=0" << 0.f << 15.f << false << " 0%";
        QTest::newRow("37") << "Max=100 Min=0 Value=37" << float(0.37 * 146) << 15.f << true
                            << " 37%";
        QTest::newRow("full") << "Max=100 Min=0 Value=100" << 146.f << 15.f << true << " 100%";
        QTest::newRow("beyond Max, not clamped")
            << "Max=100 Min=0 Value=150" << 219.f << 15.f << true << " 150%";
        QTest::newRow("caption is Value, not the fraction")
            << "Min=50 Max=150 Value=100" << 73.f << 15.f << true << " 100%";
        QTest::newRow("negative Value")
            << "Min=-10 Max=100 Value=-5" << float(5. / 110 * 146) << 15.f << true << "-5%";
        QTest::newRow("Max write keeps the caption")
            << "Max=100 Min=0 Value=0 Max=200" << 0.f << 15.f << false << " 0%";
        QTest::newRow("Max write rescales the bar")
            << "Max=100 Min=0 Value=50 Max=200" << 36.5f << 15.f << true << " 50%";
        QTest::newRow("Min write up to Value hides the bar")
            << "Max=100 Min=0 Value=20 Min=20" << 0.f << 15.f << false << " 20%";

        // The search window's instance: 7575 x 255 twips, inner width 503.
        QTest::newRow("search window, 50")
            << "Size=7575x255 Max=100 Min=0 Value=50" << 251.5f << 15.f << true << " 50%";
        QTest::newRow("search window, 100")
            << "Size=7575x255 Max=100 Min=0 Value=100" << 503.f << 15.f << true << " 100%";

        QTest::newRow("resize resets to half width")
            << "Max=100 Min=0 Value=37 Size=7575x255" << 251.5f << 15.f << true << " 37%";
        QTest::newRow("resize keeps a hidden bar hidden")
            << "Max=100 Min=0 Value=0 Size=7575x255" << 251.5f << 15.f << false << " 0%";
        QTest::newRow("same Value after a resize recomputes")
            << "Max=100 Min=0 Value=37 Size=7575x255 Value=37" << float(0.37 * 503) << 15.f << true
            << " 37%";
        QTest::newRow("odd width, half pixel") << "Size=2235x255" << 73.5f << 15.f << true << "0%";
        QTest::newRow("height follows the control")
            << "Size=2220x300" << 73.f << 18.f << true << "0%";
    }
    void state() {
        QFETCH(QString, script);
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        Placed placed;
        placed.run(script);
        QCOMPARE(placed.bar->barWidth(), width);
        QCOMPARE(placed.bar->barHeight(), height);
        QCOMPARE(placed.bar->barVisible(), visible);
        QCOMPARE(placed.bar->caption(), caption);
    }

    // A search writes the same Value over and over: the caption must not be rebuilt.
    void unchangedValueKeepsCaption() {
        Placed placed;
        placed.run("Max=100 Min=0 Value=37");
        const QString before = placed.bar->caption();
        placed.bar->setValue(37);
        QCOMPARE(placed.bar->caption().constData(), before.constData());
        placed.bar->setValue(38);
        QCOMPARE(placed.bar->caption(), " 38%");
    }

    // Every pixel under the bar is the bar colour OR NOT the label pixel; the rest is the label.
    void pixels_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("coveredColumns");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("37") << 37 << 186;
        QTest::newRow("50, half pixel rounds up") << 50 << 252;
        QTest::newRow("100, up to the border") << 100 << 503;
        QTest::newRow("150, cut at the edge") << 150 << 504;
    }
    void pixels() {
        QFETCH(int, value);
        QFETCH(int, coveredColumns);
        // The application's own palette: the label is drawn on the text-entry background.
        Placed placed({7575, 255});
        placed.run(QString("Max=100 Min=0 Value=%1").arg(value));
        const QImage image = placed.bar->renderImage();

        // The label alone with the same caption: the bar is hidden while Value equals Min.
        Placed labelOnly({7575, 255});
        labelOnly.run(QString("Min=%1 Max=%2 Value=%1").arg(value).arg(value + 100));
        const QImage label = labelOnly.bar->renderImage();

        QCOMPARE(image.size(), QSize(505, 17));
        int barPixels = 0, lightDigitPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb under = label.pixel(x, y);
                const bool covered = x >= 1 && x <= coveredColumns && y >= 1 && y <= 15;
                const QRgb expected = covered ? mergePenNot(barColour, under) : under;
                if (image.pixel(x, y) != expected)
                    QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
                barPixels += covered && under == qRgb(255, 255, 255);
                lightDigitPixels += covered && under == qRgb(0, 0, 0);
            }
        }
        // The label is what the standard scheme says: a black border around a white box, so
        // away from the caption a full bar reads exactly the bar colour.
        QCOMPARE(label.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(label.pixel(3, 3), qRgb(255, 255, 255));
        if (coveredColumns > 3)
            QCOMPARE(image.pixel(3, 3), barColour);
        QCOMPARE(barPixels > 0, coveredColumns > 0);
        if (value >= 50)
            QVERIFY(lightDigitPixels > 0); // the bar reaches into the centred caption

        QCOMPARE(placed.bar->grab().toImage().convertToFormat(image.format()), image);
    }
};

QTEST_MAIN(TestPasekStanu)
#include "tst_pasek_stanu.moc"
