#include "APIDeclares.h"
#include "AtomicFile.h"
#include "Module1Main.h"
#include "StartFixture.h"
#include "StudyFixture.h"
#include "clsCompany.h"
#include "clsLibMgr.h"
#include "clsMouseTracker.h"
#include "frmCheckConnect.h"
#include "frmLargeFont.h"
#include "frmQuarrin.h"
#include "frmYesNo.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

// Every file under a folder with a digest of its bytes.
QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        contents[file] = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                                     : QByteArray("unreadable");
    }
    return contents;
}

TEST_F(StartTest, FullStartReachesTheMainWindowAndShutsDownInOrder)
{
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    frmQuarrin *main = mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Quarrin 4");
    EXPECT_TRUE(shownBesidesUpgrade().isEmpty()) << shownBesidesUpgrade().value(0).toStdString();
    EXPECT_NE(theLibMgr, nullptr);
    EXPECT_EQ(clsMouseTracker::shared(), theMouseTracker);

    main->close();
    EXPECT_EQ(m_released, (QStringList{"theWebResourceMgr", "theLibMgr", "theCompanies", "theViewMgr", "theEventMgr",
                                       "theMouseTracker"}));
    EXPECT_EQ(theLibMgr, nullptr);
    EXPECT_EQ(clsMouseTracker::shared(), nullptr);
    EXPECT_TRUE(libraryIsFree());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_EQ(APIDeclares::readSetting("DefaultOpen", "FormWidth"), "12000");
    EXPECT_EQ(APIDeclares::readSetting("Companies", "Sortorder"), "2");
    EXPECT_EQ(APIDeclares::readSetting("Companies", "Sortacsending"), "False");
}

TEST_F(StartTest, WrongDisplayWarnsAndEndsWithTheLibraryClosed)
{
    m_twips = 12;
    ModalDriver driver;
    EXPECT_FALSE(Module1::Main());
    EXPECT_TRUE(driver.seen.contains("frmLargeFont"));
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_EQ(theLibMgr, nullptr);
    EXPECT_TRUE(libraryIsFree());
    EXPECT_EQ(m_released.size(), 6);
}

// Offline, with a newer version announced in an earlier run: the offline
// message, then the update prompt; Yes finds no updater, which is reported,
// and the main window opens all the same.
TEST_F(StartTest, OfflineStartWithMissingUpdaterSaysSoAndGoesOn)
{
    for (const char *name : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST"})
        qputenv(name, QByteArray("127.0.0.1:") + QByteArray::number(SampleService::unusedPort()));
    ASSERT_TRUE(APIDeclares::writeSetting("Updates", "WebVersion", "9.0.0"));
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    dropUpgradeNotice();
    ASSERT_EQ(m_notes.shown.size(), 2);
    EXPECT_EQ(m_notes.shown[0].title, "Check Internet Connection");
    EXPECT_EQ(m_notes.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(m_notes.shown[0].text,
              "Quarrin requires an active connection to the Internet however the Internet is unavailable.\r\n"
              "Please check your computer Internet settings and re-try!\r\n\r\n"
              "While offline you will only be able to view previously saved information.");
    EXPECT_TRUE(driver.seen.contains("frmYesNo"));
    EXPECT_EQ(m_notes.shown[1].text, "An error occurred.  Autoupdater was not found!");
    EXPECT_EQ(m_notes.shown[1].title, "ZAVO Quarrin");
    EXPECT_NE(mainWindow(), nullptr);
}

// No data service set up: no connection check, and a message that says so and
// where to set one up, at the start and when a company is asked for.
TEST_F(StartTest, WithoutADataServiceTheMessageSaysWhereToSetItUp)
{
    for (const char *name : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST"})
        qunsetenv(name);
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    frmQuarrin *main = mainWindow();
    ASSERT_NE(main, nullptr);
    main->txtTicker()->setText("BRLW");
    main->retrieveCompany();
    const QString expected = "No data service is set up, so companies cannot be retrieved.\r\nPlease enter the data "
                             "service's host names and the data feed's user name and password in " +
                             path("service.ini") +
                             ".\r\n\r\nWhile offline you will only be able to view previously saved information.";
    EXPECT_EQ(shownBesidesUpgrade(), QStringList({expected, expected}));
    EXPECT_FALSE(driver.seen.contains("frmCheckConnect"));
    EXPECT_TRUE(service().requests().isEmpty());
}

// A proxy that refuses the login of HTTPCtrl.ini meets the start's request for
// the status file, and the start says so.
TEST_F(StartTest, AProxyThatRefusesTheLoginIsNamedAtTheStart)
{
    SampleService proxy({"--proxy-login", "ann:s3cret"});
    ASSERT_TRUE(proxy.isRunning());
    QFile f(path("HTTPCtrl.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Proxy Info]\r\nServer=127.0.0.1\r\nPort=" + QByteArray::number(proxy.port()) +
            "\r\nLogin=ann\r\nPassword=wrong\r\n");
    f.close();
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    EXPECT_NE(mainWindow(), nullptr);
    EXPECT_EQ(shownBesidesUpgrade(), QStringList({"The proxy refused the login given in HTTPCtrl.ini.\r\n\r\n"
                                                  "Companies cannot be retrieved until the proxy takes the login."}));
}

// A data folder that cannot be made or written, or a file in its place: the
// message names it, nothing is made, and the program ends with a failure.
TEST_F(StartTest, UnusableDataFolderIsNamedAndEndsTheProgram)
{
    QFile plain(path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        QString home;
        const char *problem;
    } cases[] = {
        {path("plain"), "There is a file where Quarrin's data folder should be: "},
        {path("plain/below"), "Quarrin's data folder could not be made: "},
        {QStringLiteral("/proc/quarrin"), "Quarrin's data folder could not be made: "},
        {QStringLiteral("/proc"), "Files cannot be written in Quarrin's data folder: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        qputenv("QUARRIN_HOME", c.home.toUtf8());
        m_notes.shown.clear();
        EXPECT_FALSE(Module1::Main());
        EXPECT_EQ(Module1::exitCode(), 1);
        ASSERT_EQ(m_notes.shown.size(), 1);
        EXPECT_TRUE(m_notes.shown[0].text.startsWith(QLatin1String(c.problem) + c.home + "\r\n\r\n"))
            << m_notes.shown[0].text.toStdString();
        EXPECT_EQ(m_notes.shown[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(m_released.isEmpty());
        EXPECT_EQ(mainWindow(), nullptr);
    }
    qputenv("QUARRIN_HOME", m_dir.path().toUtf8());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"plain"});
}

// However long the status file takes, the screen is never empty between the
// splash and the main window; the splash goes when the main window shows.
TEST_F(StartTest, TheSplashStaysUntilTheMainWindowShows)
{
    ASSERT_TRUE(service().setMode("slow", 1, 0.1, 0, "ZAVOqninitialstatus.asp"));
    bool windowSeen = false;
    int emptyTicks = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        bool shown = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            shown = shown || w->isVisible();
        windowSeen = windowSeen || shown;
        emptyTicks += windowSeen && !shown ? 1 : 0;
    });
    poll.start();
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    poll.stop();
    EXPECT_TRUE(windowSeen);
    EXPECT_EQ(emptyTicks, 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_TRUE(!w->isVisible() || w == mainWindow()) << w->metaObject()->className();
    EXPECT_EQ(service().requests().size(), 2) << "the connection test and the slow status file";
}

TEST_F(StartTest, UnreadableLibraryEndsTheProgramWithItsMessage)
{
    QFile f(path("QN.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no database at all, just text");
    f.close();
    ModalDriver driver;
    EXPECT_FALSE(Module1::Main());
    EXPECT_EQ(Module1::exitCode(), 1);
    EXPECT_FALSE(m_notes.shown.isEmpty());
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_EQ(m_released.size(), 6);
    QFile again(path("QN.MDB"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "this is no database at all, just text");
}

// A library file that cannot be written is no invalid library: the program
// starts and lists the saved companies; Save says the file cannot be written,
// naming it, and the library stays as it was.
TEST_F(StartTest, ReadOnlyLibraryStartsAndSaveSaysItCannotBeWritten)
{
    const QString lib = path("QN.MDB");
    {
        clsLibMgr library;
        ASSERT_TRUE(library.LibOpenInitialDBFromAppPath());
        theLibMgr = &library;
        const bool saved = loadStudyFixture(studyCaseFolder("normal"))->Save();
        theLibMgr = nullptr;
        ASSERT_TRUE(saved);
    }
    ASSERT_TRUE(m_notes.shown.isEmpty());
    ASSERT_TRUE(APIDeclares::writeSetting("Setup", "UserMode", "ADVANCED"));
    ASSERT_TRUE(QFile::setPermissions(lib, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto before = folderContents(path(QString())).value(lib);

    {
        const ReadOnlyMeansReadOnly asAUser;
        ModalDriver driver;
        ASSERT_TRUE(Module1::Main());
        frmQuarrin *main = mainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(shownBesidesUpgrade().isEmpty()) << shownBesidesUpgrade().value(0).toStdString();
        QTableView *grid = main->gridCompanies();
        ASSERT_EQ(grid->model()->rowCount(), 1);
        clickAt(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
        ASSERT_NE(main->loadedCompany(), nullptr);
        const QString name = main->loadedCompany()->name();
        main->saveCompany();
        ASSERT_EQ(m_notes.shown.size(), 1);
        EXPECT_EQ(m_notes.shown[0].text, name + " could not be saved: your Quarrin database " + lib +
                                             " is read-only and cannot be written. Nothing was changed.");
        main->close();
    }
    EXPECT_EQ(Module1::exitCode(), 0);
    EXPECT_TRUE(libraryIsFree());
    EXPECT_EQ(folderContents(path(QString())).value(lib), before);
    EXPECT_FALSE(QFile::exists(lib + "-wal"));
    EXPECT_FALSE(QFile::exists(lib + "-shm"));
}

// Every file and folder the program makes in its data folder is the owner's
// alone, also in a folder that was there before and that every user may read.
TEST_F(StartTest, EveryFileOfTheDataFolderIsTheOwnersAlone)
{
    const QString folder = path(QString());
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    QStringList seen;
    const auto look = [&] {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            seen << it.fileName();
            EXPECT_EQ(fileMode(file) & 077, 0) << file.toStdString() << " " << std::oct << fileMode(file);
        }
    };
    look();
    mainWindow()->close();
    look();
    for (const char *file : {"QN.MDB", "QN.MDB-wal", "qn.ini", "quarrin.lock", "images"})
        EXPECT_TRUE(seen.contains(QLatin1String(file))) << file;
    EXPECT_EQ(fileMode(folder), 0755);
}

// A run killed half way through a write (a finder update's archive, a
// backup, a page) leaves its temporary files; the next start removes those of
// the program's own naming in the folders it writes, and nothing else: the
// data folder may be one the user named, full of the user's own files.
TEST_F(StartTest, TemporaryFilesAnEarlierRunLeftAreRemovedAtTheStart)
{
    QDir folder(path(QString()));
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    for (const char *sub : {"CompDB", "companyviews/images", "xml/B"})
        ASSERT_TRUE(folder.mkpath(sub));
    const auto plant = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(QFile::encodeName(file)) > 0;
    };
    // What the atomic writer itself leaves when it is stopped half way.
    QString written;
    {
        AtomicFile partly(folder.filePath("companyviews/Company.txt"));
        ASSERT_TRUE(partly.open());
        written = QStringLiteral("companyviews/") +
                  QDir(folder.filePath("companyviews")).entryList(QDir::Files | QDir::Hidden).value(0);
    }
    QStringList left = {written, ".qn.ini.quarrin-zzzzzz", ".Company.zip.quarrin-Ab3xQ9", ".probe.quarrin-0a0B0c",
                        "CompDB/.Company.mdb.quarrin-000000", "companyviews/.summary.html.quarrin-x1Y2z3",
                        "companyviews/images/.growthMeter3.bmp.quarrin-AAAAAA",
                        // As earlier versions named them.
                        ".Company.zip.Ab3xQ9", ".qn.ini.zzzzzz", ".quarrin-a1B2c3", "QN.MDB.seed",
                        "Company.mdb.restore", "Company.mdb.restore.seed-journal", "QN-20240102-030405-2.MDB.part",
                        "QN-20240102-030405.MDB.part-journal", "CompDB/20240102-030405db.mdb.part",
                        "companyviews/.Company.txt.abcdef", "companyviews/images/.qualityMeter12.bmp.Q1w2E3",
                        "companyviews/images/.Growth.jpg.abcdef"};
    QStringList kept = {".Company.zip.Ab3xQ",
                        ".Company.zip.Ab3xQ9x",
                        ".Company.zip.Ab-xQ9",
                        ".Company.zip.quarrin-Ab3xQ",
                        "Company.zip.quarrin-Ab3xQ9",
                        "Company.zip.Ab3xQ9",
                        ".Ab3xQ9",
                        "quarrin-a1B2c3",
                        "QN.MDB.seed.old",
                        "QN-20240102-030405.MDB",
                        "QN-20240102-030405.MDB-journal",
                        "QN-20240102-030405.MDB.partial",
                        "QN-mine.MDB.part",
                        "notes.part",
                        "CompDB/20240102-030405db.mdb",
                        "CompDB/.Company.mdb.000000",
                        "companyviews/.main.html.abcdef",
                        "companyviews/images/.Growth.jpg.bak",
                        "xml/B/.BRLW.xml.abcdef"};
    // The user's own files, which only look alike, in every folder cleaned.
    for (const char *sub : {"", "CompDB/", "companyviews/", "companyviews/images/"})
        for (const char *own : {".notes.backup", ".bashrc.backup", ".profile.distro", ".xsession.errors",
                                ".mypage.draft1", ".budget.xlsx01", ".vimrc.old", "notes.txt"})
            kept << QLatin1String(sub) + QLatin1String(own);
    for (const QString &name : left + kept)
        ASSERT_TRUE(plant(folder.filePath(name))) << name.toStdString();
    // A link of the program's naming stays, and so does what it leads to; a
    // folder of that naming too.
    const QString target = outside.filePath("archive");
    ASSERT_TRUE(plant(target));
    ASSERT_TRUE(QFile::link(target, folder.filePath(".Company.zip.quarrin-LiNk01")));
    ASSERT_TRUE(folder.mkpath(".Company.zip.quarrin-DiR001"));
    const auto before = folderContents(path(QString()));

    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    const auto after = folderContents(path(QString()));
    for (const QString &name : left)
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(after.contains(folder.filePath(name)) &&
                    after.value(folder.filePath(name)) == before.value(folder.filePath(name)))
            << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath(".Company.zip.quarrin-LiNk01")).isSymLink());
    EXPECT_TRUE(QFileInfo(folder.filePath(".Company.zip.quarrin-DiR001")).isDir());
    EXPECT_TRUE(QFileInfo::exists(target));
}

// A picture folder that is a link is not gone through.
TEST_F(StartTest, TemporaryFilesBehindALinkedFolderAreLeftAlone)
{
    QDir folder(path(QString()));
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid() && folder.mkpath("companyviews"));
    ASSERT_TRUE(QFile::link(outside.path(), folder.filePath("companyviews/images")));
    for (const char *name : {".PE1.bmp.Z9z9Z9", ".growthMeter3.bmp.quarrin-AAAAAA"}) {
        QFile f(outside.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    for (const char *name : {".PE1.bmp.Z9z9Z9", ".growthMeter3.bmp.quarrin-AAAAAA"})
        EXPECT_TRUE(QFileInfo::exists(outside.filePath(name))) << name;
}

TEST_F(StartTest, SecondStartBringsTheFirstForwardAndEnds)
{
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    frmQuarrin *main = mainWindow();
    ASSERT_NE(main, nullptr);
    main->showMinimized();
    // The first instance's own file in the making is not the second's to remove.
    {
        QFile partly(path(".Company.zip.quarrin-Ab3xQ9"));
        ASSERT_TRUE(partly.open(QIODevice::WriteOnly));
    }
    const auto before = folderContents(path(QString()));

    QProcess second;
    second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    second.start(QStringLiteral(QUARRIN_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    // The first instance must keep answering while the second one knocks.
    QElapsedTimer clock;
    clock.start();
    while (second.state() != QProcess::NotRunning && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(second.exitCode(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->isMinimized());
    // The second start touched nothing in the data folder, the library least.
    EXPECT_EQ(folderContents(path(QString())), before);
}

} // namespace

namespace
{

TEST_F(StartTest, ListOrderComesBackFromTheSettings)
{
    ASSERT_TRUE(APIDeclares::writeSetting("Companies", "Sortorder", "3"));
    ASSERT_TRUE(APIDeclares::writeSetting("Companies", "Sortacsending", "True"));
    ModalDriver driver;
    ASSERT_TRUE(Module1::Main());
    frmQuarrin *main = mainWindow();
    ASSERT_NE(main, nullptr);
    main->close();
    EXPECT_EQ(APIDeclares::readSetting("Companies", "Sortorder"), "3");
    EXPECT_EQ(APIDeclares::readSetting("Companies", "Sortacsending"), "True");
}

class PlaceTest : public DataDirTest
{
};

TEST_F(PlaceTest, StoredPlaceIsKeptOnTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char *left, *top, *width, *height;
        QRect expected;
    } cases[] = {
        {"Empty", "Empty", "Empty", "Empty", QRect(0, 0, 800, 573)}, // defaults 12000 x 8600 twips
        {"1500", "750", "13500", "9000", QRect(100, 50, 900, 600)},
        {"1500", "750", "9000", "6000", QRect(100, 50, 800, 573)},    // held at the minimum
        {"60000", "-3000", "13500", "9000", QRect(380, 0, 900, 600)}, // off to the right and above
        {"0", "0", "90000", "90000", QRect(0, 0, 1280, 1024)},        // larger than the screen
        {"abc", "0", "x", "9000", QRect(0, 0, 800, 600)},             // not numbers: defaults
    };
    for (const auto &c : cases) {
        for (const auto &[key, value] : {std::pair{"FormLeft", c.left}, std::pair{"FormTop", c.top},
                                         std::pair{"FormWidth", c.width}, std::pair{"FormHeight", c.height}}) {
            if (QLatin1String(value) == QLatin1String("Empty"))
                APIDeclares::deleteSetting("DefaultOpen", key);
            else
                ASSERT_TRUE(APIDeclares::writeSetting("DefaultOpen", key, value));
        }
        EXPECT_EQ(frmQuarrin::placeFromSettings(screen), c.expected) << c.left << " " << c.top;
    }
}

} // namespace
