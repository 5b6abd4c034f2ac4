// What katalog leaves on disk and on its output streams when the output is special, shared
// with the input, lost or cut short.
#include "catalogfixture.h"
#include "catalogimport.h"
#include "csvimport.h"
#include "katalogrun.h"
#include "searchfixture.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QByteArray GoodCsv = "Typ,Pol,TO,Ic,Vcb,Vce,Veb,Tj,Ft,Cob,Zam,Ptot,hFE\n"
                           "2N3055,NPN Si,TO3,15,100,60,7,200,2.5,0,KD502,115,45\n"
                           "BC107,NPN Si,TO18,0.1,50,45,6,175,300,6,BCY58,0.3,110\n";

QByteArray manyRowsCsv(int rows) {
    QByteArray csv = "Typ,Pol,TO,Ic,Vcb,Vce,Veb,Tj,Ft,Cob,Zam,Ptot,hFE\n";
    for (int n = 0; n < rows; ++n)
        csv += "T" + QByteArray::number(n) + ",NPN Si,TO18,0.1,50,45,6,175,300,6,,0.3,110\n";
    return csv;
}

struct stat statusOf(const QString& path) {
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// A file's bytes; nothing for a special file, which is never opened (a FIFO would block).
QByteArray regularContent(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
               ? readFile(path)
               : QByteArray();
}

// Temporary files a write left behind: hidden names.
QStringList hiddenFiles(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::Hidden | QDir::Files | QDir::System | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

} // namespace

class TestKatalogOutput : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString folder() const { return dir_.path(); }
    QString mounted_;

private slots:
    void init() {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder() + "/real");
        writeFile(dir_, "good.csv", GoodCsv);
        writeFile(dir_, "fixture.dat", catalogBytes(searchFixture()));
        writeFile(dir_, "old.dat", "old");
        QFile::setPermissions(dir_.filePath("old.dat"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        writeFile(dir_, "real/linked.dat", "old");
        QFile::setPermissions(dir_.filePath("real/linked.dat"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QFile::link("real/linked.dat", dir_.filePath("link.dat"));
        QFile::link("real/gone.dat", dir_.filePath("dangling.dat"));
        QFile::link("good.csv", dir_.filePath("input-link.csv"));
        QDir(folder()).mkdir("folder.dat");
        ::mkfifo(QFile::encodeName(dir_.filePath("fifo.dat")).constData(), 0644);
        // A device of our own where we may make one, so that no fault can harm /dev/null.
        if (::mknod(QFile::encodeName(dir_.filePath("null.dat")).constData(), S_IFCHR | 0666,
                    makedev(1, 3)) != 0)
            QFile::link("/dev/null", dir_.filePath("null.dat"));
    }

    void cleanup() {
        if (!mounted_.isEmpty())
            ::umount2(QFile::encodeName(mounted_).constData(), MNT_DETACH);
        mounted_.clear();
    }

    void outputTargets_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        struct Target {
            const char* name;
            int status; // without --force, with it
            int forcedStatus;
            const char* says;
        };
        const Target targets[] = {
            {"new.dat", 0, 0, "2 records written to new.dat"},
            {"old.dat", 2, 0, "old.dat: already exists (--force replaces it)"},
            {"link.dat", 2, 0, "link.dat: already exists (--force replaces it)"},
            {"dangling.dat", 2, 2, "dangling.dat: a symbolic link to a file that does not exist"},
            {"null.dat", 2, 2, "null.dat: not a regular file (a device)"},
            {"fifo.dat", 2, 2, "fifo.dat: not a regular file (a FIFO)"},
            {"folder.dat", 2, 2, "folder.dat: is a folder"},
            {"good.csv", 2, 2, "good.csv: is the input file; write the output to another file"},
            {"input-link.csv", 2, 2,
             "input-link.csv: is the input file; write the output to another file"},
        };
        for (const Target& t : targets) {
            for (const bool force : {false, true}) {
                const int status = force ? t.forcedStatus : t.status;
                QStringList arguments{"import", "good.csv", "-o", t.name};
                if (force)
                    arguments << "--force";
                QTest::addRow("%s%s", t.name, force ? ", --force" : "")
                    << arguments << t.name << status
                    << (status == 0 ? QString("2 records written to %1").arg(t.name)
                                    : QString(t.says));
            }
        }
        QTest::newRow("export onto its catalog")
            << QStringList{"export", "fixture.dat", "-o", "fixture.dat", "--force"} << "fixture.dat"
            << 2 << "fixture.dat: is the input file; write the output to another file";
        QTest::newRow("export onto a device")
            << QStringList{"export", "fixture.dat", "-o", "null.dat", "--force"} << "null.dat" << 2
            << "null.dat: not a regular file (a device)";
    }
    void outputTargets() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(QString, says);
        const QString path = dir_.filePath(target);
        const struct stat before = statusOf(path);
        const QByteArray contentBefore = regularContent(path);
        QFile::Permissions permissionsBefore = QFile::permissions(path);

        const KatalogRun run = katalog(arguments, folder());
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        QCOMPARE(run.status, status);
        QCOMPARE(hiddenFiles(folder()), QStringList());
        QCOMPARE(hiddenFiles(folder() + "/real"), QStringList());
        const struct stat after = statusOf(path);
        if (status != 0) { // nothing touched, nothing made
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(regularContent(path), contentBefore);
            QVERIFY(!QFile::exists(dir_.filePath("real/gone.dat")));
            return;
        }
        QCOMPARE(regularContent(path), importCsv(GoodCsv).catalog);
        QCOMPARE(S_ISLNK(after.st_mode), S_ISLNK(before.st_mode)); // a link stays a link
        if (before.st_ino != 0)
            QCOMPARE(QFile::permissions(path), permissionsBefore);
    }

    // A file system that fills up: the write fails part way, and the old file stays.
    void fullDisk_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("left"); // in the small file system afterwards
        QTest::newRow("import, new file")
            << QStringList{"import", "big.csv", "-o", "small/new.dat"} << QStringList{"old.dat"};
        QTest::newRow("import, replacing")
            << QStringList{"import", "big.csv", "-o", "small/old.dat", "--force"}
            << QStringList{"old.dat"};
        QTest::newRow("export, replacing")
            << QStringList{"export", "big.dat", "-o", "small/old.dat", "--force"}
            << QStringList{"old.dat"};
    }
    void fullDisk() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, left);
        if (::geteuid() != 0)
            QSKIP("mounting a small file system takes root");
        const QString small = dir_.filePath("small");
        QDir().mkdir(small);
        if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=16k") != 0)
            QSKIP("cannot mount a tmpfs here");
        mounted_ = small;
        const QByteArray csv = manyRowsCsv(2000); // 146,000 bytes of catalog
        writeFile(dir_, "big.csv", csv);
        writeFile(dir_, "big.dat", importCsv(csv).catalog);
        writeFile(dir_, "small/old.dat", "old");

        const KatalogRun run = katalog(arguments, folder());
        QVERIFY2(run.err.contains(": cannot write: No space left on device; nothing written"),
                 qPrintable(run.err));
        QCOMPARE(run.status, 2);
        QCOMPARE(QDir(small).entryList(QDir::Files | QDir::Hidden), left);
        QCOMPARE(readFile(small + "/old.dat"), QByteArray("old"));
    }

    // Every command that prints results says so when its output is lost.
    void lostOutput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("search") << QStringList{"search", "fixture.dat", "--typ", "bc1"};
        QTest::newRow("search, json")
            << QStringList{"search", "fixture.dat", "--typ", "bc1", "--format", "json"};
        QTest::newRow("info") << QStringList{"info", "fixture.dat"};
        QTest::newRow("check") << QStringList{"check", "fixture.dat"};
        QTest::newRow("similar") << QStringList{"similar", "fixture.dat", "BC107",
                                                "--include-unknown"};
        QTest::newRow("export") << QStringList{"export", "fixture.dat"};
        QTest::newRow("help") << QStringList{"--help"};
    }
    void lostOutput() {
        QFETCH(QStringList, arguments);
        const KatalogRun run = katalog(arguments, folder(), QStringLiteral("/dev/full"));
        QVERIFY2(run.err.contains("katalog: standard output: No space left on device; output lost"),
                 qPrintable(run.err));
        QCOMPARE(run.status, 2);
    }

    // Killed at any moment, an import leaves the old file or the whole new one.
    void killedImport() {
        const QByteArray csv = manyRowsCsv(300000);
        writeFile(dir_, "big.csv", csv);
        const QByteArray whole = importCsv(csv).catalog;
        for (const int delay : {20, 150, 400}) {
            writeFile(dir_, "k.dat", "old");
            QProcess process;
            process.setWorkingDirectory(folder());
            process.start(KATALOG_PATH, {"import", "big.csv", "-o", "k.dat", "--force"});
            QVERIFY(process.waitForStarted());
            QTest::qWait(delay);
            ::kill(pid_t(process.processId()), SIGKILL);
            process.waitForFinished();
            // A killed process cannot remove its temporary file, so only the target is
            // checked here.
            const QByteArray left = readFile(dir_.filePath("k.dat"));
            QVERIFY2(left == "old" || left == whole, qPrintable(QString::number(left.size())));
        }
    }
};

QTEST_GUILESS_MAIN(TestKatalogOutput)
#include "tst_katalog_output.moc"
