-- The library as installed: the base columns of the company table, before the
-- program's own schema steps. Dates are days since 30 Dec 1899; yes/no values
-- are 0 or 1; FLOAT columns hold single-precision values.
CREATE TABLE company (
    CompanyID INTEGER PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(50) COLLATE NOCASE,
    Ticker VARCHAR(10) COLLATE NOCASE,
    DataDate REAL,
    StudyDate REAL,
    URL TEXT,
    lastFiscalYearEndDate REAL,
    lastQuarterEndDate REAL,
    cuseBusinessModel BOOLEAN,
    fcstGrowthRateSales FLOAT,
    fcstGrowthRateEPS FLOAT,
    ciBMUserPM FLOAT,
    ciBMUserTaxRate FLOAT,
    ciBMUserAdjustments FLOAT,
    ciBMUserShares FLOAT,
    ciPECurrentPrice FLOAT,
    UserHighPE FLOAT,
    UserLowPE FLOAT,
    QualityIndex FLOAT,
    hvr FLOAT,
    buyPrice FLOAT
);
CREATE INDEX companyTicker ON company (Ticker COLLATE NOCASE);
CREATE TABLE annualData (
    CompanyID INTEGER NOT NULL,
    yearIndex SMALLINT NOT NULL,
    itemIndex SMALLINT NOT NULL,
    data DOUBLE,
    outliers BOOLEAN,
    PRIMARY KEY (CompanyID, yearIndex, itemIndex)
);
CREATE TABLE quarterlyData (
    CompanyID INTEGER NOT NULL,
    quarterIndex SMALLINT NOT NULL,
    itemIndex SMALLINT NOT NULL,
    data DOUBLE,
    PRIMARY KEY (CompanyID, quarterIndex, itemIndex)
);
CREATE TABLE extraData (
    companyID INTEGER
);
CREATE INDEX extraDataCompany ON extraData (companyID);
PRAGMA user_version = 40000;
