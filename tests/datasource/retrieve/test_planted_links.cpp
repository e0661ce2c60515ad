// Links planted in the data folder where the program writes its files: each
// is replaced by the program's file, and what it pointed to stays as it was.
#include "APIDeclares.h"
#include "RetrieveSupport.h"
#include "clsCompany.h"
#include "clsQNSW.h"
#include "clsWebResourceMgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

class PlantedLinkTest : public WebFixture
{
  protected:
    void plant(const QString &name)
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        ASSERT_TRUE(QFile::link(victim(), path(name))) << name.toStdString();
    }
    QString victim() const { return path(QStringLiteral("victim.txt")); }
};

TEST_F(PlantedLinkTest, TheProgramsFilesReplaceLinksInsteadOfWritingThroughThem)
{
    {
        QFile f(victim());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    const QStringList written = {"qn.ini", "companyviews/Company.txt", "companyviews/images/qualityMeter0.bmp",
                                 "companyviews/images/growthMeter0.bmp"};
    for (const QString &name : written)
        plant(name);
    plant(QStringLiteral("qninfo.ini"));

    // The status file comes down into qninfo.ini and writes the settings.
    ASSERT_TRUE(web->isInitialDataLoaded());
    // A worksheet of a shown page writes the view-data script and its meters.
    clsQNSW::resetViewDataForTests();
    clsCompany company;
    ASSERT_TRUE(company.initByTickerFromWeb(QStringLiteral("BRLW")));
    clsQNSW worksheet;
    worksheet.setWritesViewData(true);
    worksheet.setCompany(&company);

    QFile f(victim());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep");
    for (const QString &name : written) {
        const QFileInfo info(path(name));
        EXPECT_TRUE(info.isFile() && !info.isSymLink()) << name.toStdString();
        EXPECT_GT(info.size(), 4) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("qninfo.ini"))).isSymLink());
    EXPECT_EQ(APIDeclares::readSetting(QStringLiteral("Global"), QStringLiteral("CompBondRate")), "4.75");
    EXPECT_TRUE(notes.shown.isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
}

} // namespace
