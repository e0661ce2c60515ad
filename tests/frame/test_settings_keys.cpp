/*
 * Tests the SettingsKeys rows, each naming a section and key in a settings file, and the readers
 * flag, number, text and present, which apply each row's own rule to the stored text. store either
 * writes a value through the row or deletes the key, so every case starts from a known stored
 * state.
 */
#include "APIDeclares.h"
#include "SettingsKeys.h"
#include "TestSupport.h"

namespace
{

using namespace SettingsKeys;

class SettingsKeysTest : public DataDirTest
{
};

// A stored value of nullptr: the key is absent.
void store(const Key &key, const char *value)
{
    // nullptr deletes the key so the reader sees it missing, which is not the same as storing an
    // empty string.
    if (value)
        ASSERT_TRUE(write(key, QString::fromUtf8(value)));
    else
        ASSERT_TRUE(APIDeclares::deleteSetting(QLatin1String(key.section), QLatin1String(key.key)));
}

TEST_F(SettingsKeysTest, ReadersApplyTheirRowsRule)
{
    const struct {
        const Key &key;
        const char *stored;
        bool expected;
    } flags[] = {
        {ShowWiz, "False", false},
        {ShowWiz, "false", true},
        {ShowWiz, "", true},
        {ShowWiz, nullptr, true},
        {ShowInstruction, "False", false},
        {UserMode, "ADVANCED", true},
        {UserMode, "Advanced", false},
        {UserMode, "NOVICE", false},
        {UserMode, nullptr, false},
        {UserEnteredCompBondRate, "True", true},
        {UserEnteredCompBondRate, "TRUE", false},
        {UseLocal, "True", true},
        {UseLocal, "yes", false},
        {UseLocal, nullptr, false},
        {TestingHtml, "true", true},
        {CompaniesSortacsending, "True", true},
        {MaintenceSortacsending, "true", false},
    };
    // Each row has its own rule. ShowWiz is false only for the exact text False, and UserMode is
    // true only for ADVANCED in capitals. The other flags want either True or true exactly, so the
    // same text can read differently from row to row.
    for (const auto &c : flags) {
        store(c.key, c.stored);
        EXPECT_EQ(flag(c.key), c.expected) << c.key.section << "/" << c.key.key << " = " << c.stored;
    }

    const struct {
        const Key &key;
        const char *stored;
        std::optional<double> expected;
    } numbers[] = {
        {FormHeight, "9000", 9000},
        {FormHeight, "tall", 8600},
        {FormHeight, "", 8600},
        {FormHeight, nullptr, 8600},
        {CompaniesSortorder, "3", 3},
        {ViewFormOpenLeft, "1200", 1200},
        {ViewFormOpenLeft, "x", std::nullopt},
        {ViewFormOpenLeft, nullptr, std::nullopt},
        {CompBondRate, "4.75", 4.75},
        {CompBondRate, "abc", 0},
        {CompBondRate, "3.21%", 3.21},
        {CompBondRate, nullptr, 5.4},
        {UserCompBondRate, "6.25", 6.25},
        {UserCompBondRate, "abc", std::nullopt},
    };
    // Each row has its own fallback. FormHeight gives 8600 and CompBondRate gives 5.4 when
    // missing. CompBondRate reads only the leading number, so abc is 0 and 3.21% is 3.21.
    // ViewFormOpenLeft and UserCompBondRate give no value for text that is not a number.
    for (const auto &c : numbers) {
        store(c.key, c.stored);
        EXPECT_EQ(number(c.key), c.expected) << c.key.section << "/" << c.key.key << " = " << c.stored;
    }

    store(ViewFormOpenLeft, nullptr);
    EXPECT_FALSE(present(ViewFormOpenLeft));
    // A missing key reads as the text Empty, the same as readSetting gives.
    EXPECT_EQ(text(ViewFormOpenLeft), "Empty");
}

// A row of another settings file reads and writes that file only.
TEST_F(SettingsKeysTest, RowOfAnotherFileStaysInIt)
{
    // The same section and key in the default file must not count for this row, which lives in
    // qninfo.ini.
    ASSERT_TRUE(APIDeclares::writeSetting("Data", "Bond_Rate", "4.5"));
    EXPECT_FALSE(present(StatusBondRate));
    ASSERT_TRUE(write(StatusBondRate, "6.1"));
    EXPECT_EQ(text(StatusBondRate), "6.1");
    EXPECT_EQ(APIDeclares::readSetting("Data", "Bond_Rate", "qninfo.ini"), "6.1");
    EXPECT_EQ(APIDeclares::readSetting("Data", "Bond_Rate"), "4.5");
}

TEST_F(SettingsKeysTest, KeysMatchInAnyLetterCase)
{
    // Names stored in other letter cases still match the rows.
    ASSERT_TRUE(APIDeclares::writeSetting("VIEWFORM", "Openheight", "5000"));
    EXPECT_TRUE(present(ViewFormOpenHeight));
    EXPECT_EQ(number(ViewFormOpenHeight), 5000);
    ASSERT_TRUE(APIDeclares::writeSetting("data", "UseLocal", "TRUE"));
    EXPECT_TRUE(flag(UseLocal));
}

} // namespace
