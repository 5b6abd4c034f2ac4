// What a screen reader learns of the three windows: every control that shows or takes a value
// has a name of its own, its tooltip as its description, and the custom controls say what
// they are.
#include "buildinfo.h"
#include "mainwindowfixture.h"
#include "ui/about/frmabout.h"
#include "ui/about/linklabel.h"
#include "ui/progress/pasek_stanu.h"
#include "ui/search/frmadvsrch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

// The controls a user reads or fills in, as opposed to labels and frames.
QList<QWidget*> controls(QWidget* window) {
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool comboText = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr;
        if ((qobject_cast<QLineEdit*>(w) && !comboText) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QListWidget*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<Pasek_Stanu*>(w) || qobject_cast<LinkLabel*>(w))
            found << w;
    }
    return found;
}

// What the control shows as its contents.
QString contents(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* link = qobject_cast<LinkLabel*>(control))
        return link->text();
    return {};
}

} // namespace

class TestAccessibility : public QObject, MainWindowFixture {
    Q_OBJECT

    QWidget* windowNamed(const QString& name) {
        if (name == u"frmGlowna")
            return window.get();
        return window->findChild<QWidget*>(name);
    }

private slots:
    void initTestCase() {
        writeCatalog(catalogBytes({soundPart("BC107")}));
        QVERIFY(start());
        // The other two windows as the user opens them.
        new frmAdvSrch(*shared, window.get());
        new frmAbout(*shared, window.get());
    }

    void names_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("expected"); // names that must be there
        QTest::newRow("main window")
            << "frmGlowna" << QStringList{"Typ",      "Polaryzacja i materiał",
                                          "Obudowa",  "Ic (A)",
                                          "Vcb (V)",  "Vce (V)",
                                          "Veb (V)",  "Tj (°C)",
                                          "Ft (MHz)", "Cob (pF)",
                                          "Ptot (W)", "hFE",
                                          "Zamiennik"};
        QTest::newRow("search window")
            << "frmAdvSrch"
            << QStringList{"Ic od",
                           "Ic do",
                           "Vcb od",
                           "Vcb do",
                           "Vce od",
                           "Vce do",
                           "Veb od",
                           "Veb do",
                           "Ptot od",
                           "Ptot do",
                           "hFE od",
                           "hFE do",
                           "Ft od",
                           "Ft do",
                           "Fragment oznaczenia",
                           "Tranzystory spełniające kryteria wyszukiwania",
                           "Stan wyszukiwania",
                           "Postęp wyszukiwania"};
        QTest::newRow("About window")
            << "frmAbout"
            << QStringList{"Ilość tranzystorów w bazie", "Strona domowa programu",
                           "Adres e-mail autora"};
    }
    void names() {
        QFETCH(QString, window);
        QFETCH(QStringList, expected);
        QStringList names;
        for (QWidget* control : controls(windowNamed(window))) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            QVERIFY(face);
            QString name = face->text(QAccessible::Name);
            // Qt names an editable combo box on Linux by its text, and by the label that
            // labels it through a relation, which is what a screen reader says.
            if (qobject_cast<QComboBox*>(control)) {
                const auto labels = face->relations(QAccessible::Label);
                QCOMPARE(labels.size(), 1);
                name = labels.front().first->text(QAccessible::Name).chopped(1); // "Typ:"
                QCOMPARE(control->accessibleName(), name);
            }
            const QString what = control->objectName();
            QVERIFY2(!name.isEmpty(), qPrintable(what + " has no name"));
            QVERIFY2(!names.contains(name), qPrintable(what + " repeats the name " + name));
            QVERIFY2(name != contents(control) || contents(control).isEmpty(),
                     qPrintable(what + " is named by its contents"));
            QCOMPARE(face->text(QAccessible::Description), control->toolTip());
            names << name;
        }
        for (const QString& name : expected)
            QVERIFY2(names.contains(name), qPrintable("no control named " + name));
    }

    void progressBarSaysHowFar() {
        auto* bar = windowNamed("frmAdvSrch")->findChild<Pasek_Stanu*>();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(face->role(), QAccessible::ProgressBar);
        QAccessibleValueInterface* value = face->valueInterface();
        QVERIFY(value);
        bar->setValue(42);
        QCOMPARE(value->currentValue().toInt(), 42);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
        QCOMPARE(face->text(QAccessible::Value), "42%");
    }

    void linksLeadToTheirAddresses() {
        QStringList addresses;
        for (LinkLabel* link : windowNamed("frmAbout")->findChildren<LinkLabel*>()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(link);
            QCOMPARE(face->role(), QAccessible::Link);
            addresses << face->text(QAccessible::Value);
            QSignalSpy followed(link, &LinkLabel::clicked);
            face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(followed.count(), 1);
        }
        addresses.sort();
        QCOMPARE(addresses,
                 QStringList({QStringLiteral("http://%1/").arg(BuildInfo::HomePageHost),
                              QStringLiteral("mailto:%1").arg(BuildInfo::ContactEmail)}));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
