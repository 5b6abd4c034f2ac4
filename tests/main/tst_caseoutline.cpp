#include "ui/main/caseoutline.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

// Every case the program draws, at the size of the main window's picture holder, on a normal
// and a doubled pixel ratio: the three lead letters and numbers lie inside the picture and
// apart from each other.
class TestCaseOutline : public QObject {
    Q_OBJECT
private slots:
    void shapeOfCaseCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("drawable");
        QTest::newRow("TO92") << "TO92    " << true;
        QTest::newRow("letter case and blanks") << " to220 " << true;
        QTest::newRow("five leads") << "SOT25" << false;
        QTest::newRow("blank") << "        " << false;
        QTest::newRow("unknown") << "XYZ" << false;
    }
    void shapeOfCaseCode() {
        QFETCH(QString, code);
        QFETCH(bool, drawable);
        QCOMPARE(CaseOutline::of(code).has_value(), drawable);
    }

    void marksInsideAndApart_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qreal>("ratio");
        const char* const codes[] = {"TO92",   "TO92L",  "E-LINE", "KT13",  "TO220",  "TO126",
                                     "TO220F", "TO218",  "SOT93",  "TO247", "TO3P",   "TO3PF",
                                     "TO3PL",  "TO264",  "MT100",  "MT200", "TO18",   "TO39",
                                     "TO5",    "TO1",    "TO72",   "TO3",   "TO66",   "SOT23",
                                     "SOT323", "SOT416", "SOT523", "SOT89", "SOT223", "DPAK"};
        for (const char* code : codes)
            for (qreal ratio : {1.0, 2.0})
                QTest::addRow("%s at %gx", code, ratio) << QString::fromLatin1(code) << ratio;
    }
    void marksInsideAndApart() {
        QFETCH(QString, code);
        QFETCH(qreal, ratio);
        const std::optional<CaseOutline::Shape> shape = CaseOutline::of(code);
        QVERIFY(shape);
        const QSize size(97, 77); // the picture holder, 1455 x 1155 twips
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        const CaseOutline::Marks marks = CaseOutline::paint(
            painter, QRectF(QPointF(0, 0), size), *shape, u"EBC", QApplication::palette());
        painter.end();
        QCOMPARE(marks.letters.size(), 3);
        QCOMPARE(marks.numbers.size(), 3);
        const QRectF picture(QPointF(0, 0), size);
        const QList<QRectF> all = marks.letters + marks.numbers;
        for (const QRectF& mark : all)
            QVERIFY2(picture.contains(mark), qPrintable(QStringLiteral("mark at %1,%2 %3x%4")
                                                            .arg(mark.x())
                                                            .arg(mark.y())
                                                            .arg(mark.width())
                                                            .arg(mark.height())));
        for (qsizetype i = 0; i < all.size(); ++i)
            for (qsizetype j = i + 1; j < all.size(); ++j)
                QVERIFY2(!all[i].intersects(all[j]),
                         qPrintable(QStringLiteral("marks %1 and %2 overlap").arg(i).arg(j)));
        // Something was drawn in the window's text colour: the outline and the marks.
        const QRgb text = QApplication::palette().color(QPalette::WindowText).rgb();
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = image.pixel(x, y) == text;
        QVERIFY(drawn);
    }

    void spokenLeadOrder() {
        QCOMPARE(CaseOutline::spokenLeadOrder(u"EBC"), QStringLiteral("1 E, 2 B, 3 C"));
    }
};

QTEST_MAIN(TestCaseOutline)
#include "tst_caseoutline.moc"
