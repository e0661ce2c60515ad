#pragma once

class clsQNSW;

// The worksheet's front page: its drawing members, on the worksheet's front
// canvas and log chart grid. The worksheet has a company and the canvas a
// surface whenever these are called.
class FrontPage
{
  public:
    explicit FrontPage(clsQNSW &sheet) : m_sheet(sheet) {}

    void drawFront();
    void printDataOnFront();

  private:
    clsQNSW &m_sheet;
};
