#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <ostream>

// The finder database manager searches no mounted volume and names backups
// from a fixed clock, until the hooks are reset.
void fixFinderHooks();
void resetFinderHooks();

// A fresh data folder in which the finder database is looked for; no mounted
// volume is searched and backups are named from a fixed clock.
class FinderDirTest : public DataDirTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    void writeFile(const QString &name, const QByteArray &bytes) const;
    // The data folder's files (not folders), sorted.
    QStringList dataFiles() const;
};

// Every row of the finder database as text: what "unchanged" compares. One
// line per company with its industry and name words, then the industries and
// the version.
QString finderDump(const QString &path);
// Runs statements on a database file through a connection of its own.
bool execOn(const QString &path, const QStringList &statements);

// A company of a finder fixture.
struct FinderRow {
    const char *ticker;
    const char *name;
    const char *exchange;
    const char *industry;
};
// The empty finder database at `path` with these companies, their industries
// (numbered in order of first appearance) and their name words, as the online
// update writes them; then `extraIndustries` without companies.
void fillFinder(const QString &path, const QList<FinderRow> &rows, const QStringList &extraIndustries = {});
// A dozen companies to search: tickers around ABC and Z, names of one to six
// words, an apostrophe and accented letters; nine industries, one unused.
const QList<FinderRow> &finderSamples();
const QStringList &finderSampleExtraIndustries();

// Points the finder database's seed at one that the engine cannot write, as
// on a full disk: it answers "database or disk is full" at the first table.
// The seed file lies in `folder`; resetFinderHooks() puts the real one back.
void seedAsOnAFullDisk(const QString &folder);

// The texts of the messages shown so far.
QStringList shownTexts(const RecordingNotifier &notes);
