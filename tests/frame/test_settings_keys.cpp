#include "APIDeclares.h"
#include "SettingsKeys.h"
#include "TestSupport.h"

namespace {

using namespace SettingsKeys;

class SettingsKeysTest : public DataDirTest
{
};

TEST_F(SettingsKeysTest, WithoutSettingsFileEveryKeyReadsItsDefault)
{
    EXPECT_EQ(number(FormWidth), 12000);
    EXPECT_EQ(number(FormHeight), 8600);
    EXPECT_EQ(number(FormTop), 0);
    EXPECT_EQ(number(FormLeft), 0);
    EXPECT_EQ(number(CompaniesSortorder), 2);
    EXPECT_FALSE(flag(CompaniesSortacsending));
    EXPECT_EQ(number(MaintenceSortorder), 4);
    EXPECT_FALSE(present(ViewFormOpenLeft));
    EXPECT_EQ(number(ViewFormOpenLeft), std::nullopt);
    EXPECT_TRUE(flag(ShowInstruction));
    EXPECT_TRUE(flag(ShowWiz));
    EXPECT_FALSE(flag(UserMode));
    EXPECT_EQ(number(CompBondRate), 5.4);
    EXPECT_FALSE(flag(UserEnteredCompBondRate));
    EXPECT_EQ(text(WebVersion), "Empty");
    EXPECT_FALSE(flag(UseLocal));
    EXPECT_FALSE(flag(TestingHtml));
}

TEST_F(SettingsKeysTest, ReadersApplyTheirRowsRule)
{
    const struct
    {
        const Key &key;
        const char *stored;
        bool expected;
    } flags[] = {
        {ShowWiz, "False", false},         {ShowWiz, "false", true},         {ShowWiz, "", true},
        {ShowInstruction, "False", false}, {UserMode, "ADVANCED", true},     {UserMode, "Advanced", false},
        {UserMode, "NOVICE", false},       {UserEnteredCompBondRate, "True", true},
        {UserEnteredCompBondRate, "TRUE", false}, {UseLocal, "True", true}, {UseLocal, "yes", false},
        {TestingHtml, "true", true},       {CompaniesSortacsending, "True", true},
        {MaintenceSortacsending, "true", false},
    };
    for (const auto &c : flags) {
        ASSERT_TRUE(write(c.key, c.stored));
        EXPECT_EQ(flag(c.key), c.expected) << c.key.section << "/" << c.key.key << " = " << c.stored;
    }

    const struct
    {
        const Key &key;
        const char *stored;
        std::optional<double> expected;
    } numbers[] = {
        {FormHeight, "9000", 9000},     {FormHeight, "tall", 8600},     {FormHeight, "", 8600},
        {CompaniesSortorder, "3", 3},   {ViewFormOpenLeft, "1200", 1200}, {ViewFormOpenLeft, "x", std::nullopt},
        {CompBondRate, "4.75", 4.75},   {CompBondRate, "abc", 0},       {CompBondRate, "3.21%", 3.21},
        {UserCompBondRate, "6.25", 6.25}, {UserCompBondRate, "abc", std::nullopt},
    };
    for (const auto &c : numbers) {
        ASSERT_TRUE(write(c.key, c.stored));
        EXPECT_EQ(number(c.key), c.expected) << c.key.section << "/" << c.key.key << " = " << c.stored;
    }
}

TEST_F(SettingsKeysTest, KeysMatchInAnyLetterCase)
{
    ASSERT_TRUE(APIDeclares::writeSetting("VIEWFORM", "Openheight", "5000"));
    EXPECT_TRUE(present(ViewFormOpenHeight));
    EXPECT_EQ(number(ViewFormOpenHeight), 5000);
    ASSERT_TRUE(APIDeclares::writeSetting("data", "UseLocal", "TRUE"));
    EXPECT_TRUE(flag(UseLocal));
}

} // namespace
