/*
 * Runs the "UpdateTickers" job, whose body is the ticker walk over export.csv.
 */
#include "clsTickerUpdate.h"

#include "Module1Tickers.h"

clsTickerUpdate::clsTickerUpdate() : ServiceJob(QStringLiteral("UpdateTickers"))
{
}

clsTickerUpdate::~clsTickerUpdate() = default;

void clsTickerUpdate::body(Service &job)
{
    Module1::updateTickersFromFile(job);
}
