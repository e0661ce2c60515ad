/*
 * Tests for Module1: whether a path names a readable file, splitting a path at its last slash or
 * backslash, and reading a figure or zero from a Variant. They also cover choosing the company
 * bond rate among the user-entered setting, the stored setting in qn.ini and a web status set
 * through setWebStatus. FakeWebStatus answers from two fields that each case sets, and
 * BondRateTest rewrites the Global keys of qn.ini before each case.
 */
#include "APIDeclares.h"
#include "CommaLocale.h"
#include "Module1.h"
#include "TestSupport.h"
#include "WebStatus.h"

#include <QDir>
#include <QFile>
#include <limits>

namespace
{

class FileExistsTest : public DataDirTest
{
};

TEST_F(FileExistsTest, OnlyReadableFilesExist)
{
    QFile empty(path("empty.mdb"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QDir().mkpath(path("CompDB"));
    // An empty file still counts as existing. A folder, a missing file and an empty path do not.
    EXPECT_TRUE(Module1::fileExists(path("empty.mdb")));
    EXPECT_FALSE(Module1::fileExists(path("missing.mdb")));
    EXPECT_FALSE(Module1::fileExists(path("nofolder/missing.mdb")));
    EXPECT_FALSE(Module1::fileExists(path("CompDB")));
    EXPECT_FALSE(Module1::fileExists(QString()));
}

TEST(Module1, SplitPathAtTheLastSeparator)
{
    const struct {
        const char *path, *folder, *file;
    } cases[] = {
        {"C:\\data\\Company.mdb", "C:\\data\\", "Company.mdb"},
        {"C:\\x", "C:\\", "x"},
        {"/home/ann/.local/share/quarrin/Company.mdb", "/home/ann/.local/share/quarrin/", "Company.mdb"},
        {"a/b\\c", "a/b\\", "c"},
        {"CompDB/", "CompDB/", ""},
        {"Company.mdb", "", "Company.mdb"},
    };
    // Either separator counts, and the folder part keeps its trailing separator; a path with
    // neither is all file.
    for (const auto &c : cases) {
        const auto parts = Module1::splitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.file, c.file) << c.path;
    }
}

void expectNumbersOrZero()
{
    // Null, empty and the text NMF read as 0. Lower-case nmf, other text, empty text and a value
    // too large for a float give no result.
    EXPECT_EQ(Module1::getNumberOrZero(Variant::null()), 0.0f);
    EXPECT_EQ(Module1::getNumberOrZero(Variant()), 0.0f);
    EXPECT_EQ(Module1::getNumberOrZero("NMF"), 0.0f);
    EXPECT_EQ(Module1::getNumberOrZero(12.5), 12.5f);
    EXPECT_EQ(Module1::getNumberOrZero("12.5"), 12.5f);
    EXPECT_EQ(Module1::getNumberOrZero(0.1), 0.1f);
    EXPECT_EQ(Module1::getNumberOrZero("nmf"), std::nullopt);
    EXPECT_EQ(Module1::getNumberOrZero("abc"), std::nullopt);
    EXPECT_EQ(Module1::getNumberOrZero(""), std::nullopt);
    EXPECT_EQ(Module1::getNumberOrZero(1e300), std::nullopt);
}

TEST(Module1, NumberOrZeroFailsOnTextsThatAreNoFigure)
{
    expectNumbersOrZero();
    CommaDecimalLocale german;
    ASSERT_TRUE(german.active());
    // The same results must hold under a comma decimal locale, so "12.5" is still read with its
    // full stop.
    expectNumbersOrZero();
}

class FakeWebStatus : public IWebStatus
{
  public:
    bool hasConnected() const override { return connected; }
    std::optional<double> BondRate() const override { return rate; }
    bool connected = false;
    std::optional<double> rate;
};

enum class Web { None, Offline, Loaded, NotLoaded };

class BondRateTest : public DataDirTest
{
  protected:
    void TearDown() override
    {
        // m_web dies with the fixture, so no pointer to it stays set after the test.
        Module1::setWebStatus(nullptr);
        DataDirTest::TearDown();
    }

    // "-" leaves the key out.
    std::optional<float> rateWith(const char *userEntered, const char *userRate, const char *stored, Web web)
    {
        // Cleared first so that only this case's keys are in the file.
        QFile::remove(path("qn.ini"));
        const struct {
            const char *key, *value;
        } keys[] = {{"UserEnteredCompBondRate", userEntered}, {"UserCompBondRate", userRate}, {"CompBondRate", stored}};
        for (const auto &k : keys) {
            if (QLatin1String(k.value) != QLatin1String("-")) {
                EXPECT_TRUE(APIDeclares::writeSetting("Global", k.key, k.value));
            }
        }
        // None sets no status at all. Offline is present but not connected. Loaded is connected
        // with rate 3.21, and NotLoaded is connected with no rate.
        m_web.connected = web == Web::Loaded || web == Web::NotLoaded;
        m_web.rate = web == Web::Loaded ? std::optional<double>(3.21) : std::nullopt;
        Module1::setWebStatus(web == Web::None ? nullptr : &m_web);
        return Module1::getCompBondRate();
    }

    void expectSources()
    {
        // Only the spelling True makes UserCompBondRate win, and a missing or bad user rate then
        // gives no result; lower-case true falls through. Otherwise a connected source gives its
        // rate, or none when it has no rate. Offline, the stored rate is read: a trailing % is
        // allowed, and bad or empty text reads as 0. With no status and nothing stored, the rate
        // is 5.4.
        const struct {
            const char *userEntered, *userRate, *stored;
            Web web;
            std::optional<float> expected;
        } cases[] = {
            {"True", "6.25", "4.75", Web::Loaded, 6.25f},
            {"True", "6.25", "-", Web::None, 6.25f},
            {"true", "6.25", "-", Web::None, 5.4f},
            {"True", "abc", "4.75", Web::Offline, std::nullopt},
            {"True", "-", "4.75", Web::Offline, std::nullopt},
            {"-", "-", "-", Web::None, 5.4f},
            {"-", "-", "4.75", Web::Offline, 4.75f},
            {"-", "-", "abc", Web::Offline, 0.0f},
            {"-", "-", "4.75%", Web::Offline, 4.75f},
            {"-", "-", "", Web::Offline, 0.0f},
            {"False", "6.25", "4.75", Web::Loaded, 3.21f},
            // Reached but the status file is not loaded: no rate, and no download for one.
            {"-", "-", "4.75", Web::NotLoaded, std::nullopt},
        };
        for (const auto &c : cases)
            EXPECT_EQ(rateWith(c.userEntered, c.userRate, c.stored, c.web), c.expected)
                << c.userEntered << " " << c.userRate << " " << c.stored << " web " << int(c.web);
    }

    FakeWebStatus m_web;
};

TEST_F(BondRateTest, ThreeSources)
{
    expectSources();
}

TEST_F(BondRateTest, UserRateReadsFullStopDecimalsUnderCommaDecimalLocale)
{
    CommaDecimalLocale german;
    ASSERT_TRUE(german.active());
    expectSources();
}

} // namespace
