#include "blankicon.h"
#include "buildinfo.h"
#include "ui/about/frmabout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString contactEmail = QString::fromUtf8(BuildInfo::ContactEmail);
const QString homePageHost = QString::fromUtf8(BuildInfo::HomePageHost);

// Shared state over a catalog file of the given length in bytes.
struct Catalog {
    QTemporaryDir dir;
    Zmienne shared;

    bool open(qint64 length) {
        const QString path = dir.filePath(Zmienne::CatalogFileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(length))
            return false;
        file.close();
        return shared.openCatalog(path);
    }
};

QString countText(const frmAbout& about) {
    return about.findChild<QLineEdit*>(QStringLiteral("TxIleTranz"))->text();
}

// Stands in for the desktop: records every address it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& address) { opened << address.toString(); }
};

} // namespace

class TestFrmAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        // Polish groups thousands with a space: a count must not take it.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        QVERIFY(catalog_.open(250 * RecordSize));
    }

    void cleanup() {
        desktop_.opened.clear();
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void count_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("250 records") << qint64(250) * RecordSize << "250";
        QTest::newRow("shorter than one record") << qint64(36) << "1";
        QTest::newRow("empty file") << qint64(0) << "1";
        QTest::newRow("no thousands separator") << qint64(1234) * RecordSize << "1234";
        QTest::newRow("a million") << qint64(1000000) * RecordSize << "1000000";
    }
    void count() {
        QFETCH(qint64, length);
        QFETCH(QString, text);
        Catalog catalog;
        QVERIFY(catalog.open(length));
        const frmAbout about(catalog.shared, nullptr);
        QCOMPARE(countText(about), text);
    }

    // Each modal showing ends on OK; the window is the same one with the count of its
    // creation, centred on its owner each time.
    void showModalKeepsCount() {
        QWidget owner;
        owner.setGeometry(150, 120, 420, 300);
        owner.show();
        frmAbout about(catalog_.shared, &owner);

        for (int showing = 0; showing < 2; ++showing) {
            QWidget* modal = nullptr;
            QTimer::singleShot(0, &about, [&] {
                modal = QApplication::activeModalWidget();
                QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("plcOK")),
                                  Qt::LeftButton);
            });
            about.showModal();
            QCOMPARE(modal, &about);
            QVERIFY(about.isHidden());
            QVERIFY((about.geometry().center() - owner.geometry().center()).manhattanLength() <= 1);
            QCOMPARE(countText(about), "250");
            catalog_.shared.RecordCount = 7; // no second load may pick this up
        }
        catalog_.shared.RecordCount = 250;
    }

    void keys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Enter") << "plcOK" << QKeyCombination(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter") << "plcOK" << QKeyCombination(Qt::Key_Enter) << false;
        QTest::newRow("Enter in the count box")
            << "TxIleTranz" << QKeyCombination(Qt::Key_Return) << false;
        QTest::newRow("access key") << "TxIleTranz" << (Qt::ALT | Qt::Key_O) << false;
        QTest::newRow("Esc") << "plcOK" << QKeyCombination(Qt::Key_Escape) << true;
        QTest::newRow("Esc in the count box")
            << "TxIleTranz" << QKeyCombination(Qt::Key_Escape) << true;
    }
    void keys() {
        QFETCH(QString, focus);
        QFETCH(QKeyCombination, key);
        QFETCH(bool, shown);
        frmAbout about(catalog_.shared, nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        about.findChild<QWidget*>(focus)->setFocus();
        QTest::keySequence(about.windowHandle(), QKeySequence(key));
        // An access key presses its button after a short animation.
        QTRY_COMPARE(about.isVisible(), shown);
    }

    // Focus starts on OK; Tab passes only the count box, never the labels or the picture.
    void tabOrder() {
        frmAbout about(catalog_.shared, nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QStringList visited;
        for (int step = 0; step < 3; ++step) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(about.windowHandle(), Qt::Key_Tab);
        }
        QCOMPARE(visited, QStringList({"plcOK", "TxIleTranz", "plcOK"}));
    }

    void closeBoxHides() {
        frmAbout about(catalog_.shared, nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QVERIFY(!about.close());
        QVERIFY(about.isHidden());
        about.show();
        QCOMPARE(countText(about), "250");
    }

    void closeWhileHiddenEndsProgram() {
        frmAbout about(catalog_.shared, nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        about.hide();
        QTimer::singleShot(0, &about, [&] { about.close(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void links_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        QTest::newRow("e-mail") << "mail_ravo" << contactEmail << "mailto:" + contactEmail;
        QTest::newRow("home page") << "www_kel" << homePageHost << "http://" + homePageHost + "/";
    }
    void links() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, address);
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &desktop_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &desktop_, "open");
        frmAbout about(catalog_.shared, nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* link = about.findChild<QLabel*>(name);
        QCOMPARE(link->text(), caption);

        QTest::mouseClick(link, Qt::RightButton);
        QVERIFY(desktop_.opened.isEmpty());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(desktop_.opened, QStringList{address});
        QVERIFY(about.isVisible());

        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->foregroundRole(), QPalette::Highlight);
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().pointSizeF(), 9.75);
    }

    void failingOpenerChangesNothing() {
        // A handler without the slot makes every opening fail, as a desktop without an
        // e-mail program or browser does.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &desktop_, "missing");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &desktop_, "missing");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
        QVERIFY(!QDesktopServices::openUrl(QUrl(QStringLiteral("http://example.org/"))));

        frmAbout about(catalog_.shared, nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QWidget* message = nullptr;
        QTimer watch; // closes anything modal that would otherwise wait for the user
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                message = modal;
                modal->close();
            }
        });
        watch.start(0);
        for (const char* name : {"mail_ravo", "www_kel"}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
            QTest::mouseClick(about.findChild<QLabel*>(name), Qt::LeftButton);
        }
        QTest::qWait(10);
        QCOMPARE(message, nullptr);
        QVERIFY(about.isVisible());
        QCOMPARE(countText(about), "250");
        QWidgetList shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown << window;
        QCOMPARE(shown, QWidgetList{&about});
    }

    void window() {
        QWidget owner; // the main window, whose icon Qt would lend its tool windows
        owner.setWindowIcon(QIcon(QPixmap(32, 32)));
        const frmAbout about(catalog_.shared, &owner);
        QVERIFY(isBlankIcon(about.windowIcon()));
        QCOMPARE(about.windowTitle(), "Vantrel v.2.00");
        QCOMPARE(about.minimumSize(), QSize(283, 384));
        QCOMPARE(about.maximumSize(), QSize(283, 384));
        QCOMPARE(about.windowType(), Qt::Tool);
        QVERIFY(
            !(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto* picture = about.findChild<QLabel*>(QStringLiteral("Picture1"));
        QCOMPARE(picture->pixmap().size(), QSize(280, 240));
        QCOMPARE(picture->geometry(), QRect(0, 0, 284, 244));
        auto* count = about.findChild<QLineEdit*>(QStringLiteral("TxIleTranz"));
        QVERIFY(count->isReadOnly());
        QCOMPARE(count->toolTip(), "Ilość tranzystorów w bazie danych katalogu");
    }

    void captionFits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plcOK") << "plcOK"
                               << "OK";
        QTest::newRow("www_kel") << "www_kel" << homePageHost;
        QTest::newRow("mail_ravo") << "mail_ravo" << contactEmail;
        QTest::newRow("Label3") << "Label3"
                                << "Ilość tranzystorów w bazie:";
    }
    void captionFits() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const frmAbout about(catalog_.shared, nullptr);
        const QWidget* control = about.findChild<QWidget*>(name);
        const QFontMetrics metrics = control->fontMetrics();
        QVERIFY2(metrics.horizontalAdvance(caption) <= control->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px wide in %2 px")
                                .arg(metrics.horizontalAdvance(caption))
                                .arg(control->contentsRect().width())));
        QVERIFY(metrics.height() <= control->contentsRect().height());
    }

private:
    Catalog catalog_;
    UrlRecorder desktop_;
};

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
