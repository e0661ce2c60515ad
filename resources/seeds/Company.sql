-- The finder database as installed: its four tables and their indexes, at
-- version 0 and without companies; the online update fills it. Texts compare
-- without regard to letter case, as the finder's ranges and lookups expect.
CREATE TABLE Company (
    CompanyID INTEGER PRIMARY KEY AUTOINCREMENT,
    Ticker TEXT COLLATE NOCASE,
    company TEXT COLLATE NOCASE,
    Exchange TEXT COLLATE NOCASE,
    IndustryId INTEGER
);
CREATE INDEX Ticker ON Company (Ticker);
CREATE TABLE Industries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Industry TEXT COLLATE NOCASE
);
CREATE TABLE LineWords (
    LineID INTEGER,
    Word TEXT COLLATE NOCASE
);
-- Both name-word indexes hold the two columns, so that the finder's searches
-- read words and companies from the indexes alone.
CREATE INDEX LineWords_Word ON LineWords (Word, LineID);
CREATE INDEX LineWords_LineID ON LineWords (LineID, Word);
-- The finder's sorts read companies in the order of these, so that a sorted
-- list shows its first rows without sorting all of them.
CREATE INDEX CompanyName ON Company (company);
CREATE INDEX CompanyExchange ON Company (Exchange, company);
CREATE INDEX CompanyIndustry ON Company (IndustryId, company);
CREATE INDEX IndustryName ON Industries (Industry);
CREATE TABLE DBVersion (
    dbversion REAL
);
INSERT INTO DBVersion (dbversion) VALUES (0);
