#pragma once

#include "SampleService.h"
#include "StartWiring.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class frmQuarrin;

// Answers the start's modal windows as a user would, so the start can run to
// its end inside a test: OK on the large-font warning, Enter on the update prompt.
class ModalDriver : public QObject
{
  public:
    ModalDriver();
    QStringList seen;

  private:
    void step();
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// A data folder, the sample service the program is pointed at, a short
// connection check and splash, and a record of the globals as they go.
class StartTest : public SampleServiceTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    static frmQuarrin *mainWindow();
    // True when nobody holds the library any more.
    bool libraryIsFree();
    // A new library is installed at its base schema and brought up to date,
    // which the program announces.
    void dropUpgradeNotice();
    QStringList shownBesidesUpgrade();

    // The window layers, as the program's main installs them before the start.
    StartWiring::Layers m_layers;
    RecordingNotifier m_notes;
    int m_twips = 15;
    QStringList m_released;
};
