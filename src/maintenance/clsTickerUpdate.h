#pragma once

#include "ServiceJob.h"

// Brings every ticker of the list export.csv up to date in the library, adding
// the ones it does not hold yet ("UpdateTickers").
class clsTickerUpdate : public ServiceJob
{
    Q_OBJECT
  public:
    clsTickerUpdate();
    ~clsTickerUpdate() override;

  protected:
    void body(Service &job) override;
};
