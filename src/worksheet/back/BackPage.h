#pragma once

class clsQNSW;

// The worksheet's back page: its drawing members, on the worksheet's back
// canvas. The canvas has a surface whenever these are called, and the
// worksheet a company when the figures are printed.
class BackPage
{
  public:
    explicit BackPage(clsQNSW &sheet) : m_sheet(sheet) {}

    void drawBack();
    void printDataOnBack();

  private:
    clsQNSW &m_sheet;
};
