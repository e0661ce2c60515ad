#pragma once

#include "RecordingSurface.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QString>
#include <memory>
#include <string>
#include <vector>

// A rectangle as "(x1, y1, x2, y2)", for comparisons that read well.
inline std::string show(const clsRectangle &r)
{
    // Appended, not added to a literal: GCC 12 at -O3 warns falsely on "(" + std::string.
    std::string s("(");
    for (const auto v : {r.x1, r.Y1, r.x2})
        s.append(std::to_string(v)).append(", ");
    return s.append(std::to_string(r.y2)).append(")");
}

// A worksheet of one company with its back page on a recording surface: a
// square of 10000 twips whose drawable page is the whole square at font scale
// 1, or, with `printer`, a letter sheet laid out as the print window lays it.
class BackSheet
{
  public:
    explicit BackSheet(std::unique_ptr<clsCompany> company, bool printer = false);
    // A company of tests/fixtures/study/<name>.
    explicit BackSheet(const QString &fixture, bool printer = false);
    ~BackSheet();

    // The blank form, then both passes of the figures.
    void draw(bool advanced = false);
    // One pass alone on an empty record (no form).
    void pass(bool yearly, bool advanced = false);

    // Page places in twips: from the drawable top (header, sections 2 and 3)
    // or from one screen pixel above it (the rest of the page).
    double x(double fx) const;
    double fromTop(double fy) const;
    double fromRaised(double fy) const;

    // The texts printed centred on (x, y), in order.
    std::vector<QString> centredAt(double atX, double atY) const;
    // The one text centred there; "" when none is, "(n texts)" when several.
    QString at(double atX, double atY) const;
    bool printed(const QString &text) const;
    // The red strokes' start points, in order.
    std::vector<std::pair<double, double>> strokes() const;

    std::unique_ptr<clsCompany> company;
    RecordingSurface surface;
    std::unique_ptr<clsQNSW> sheet;
    std::shared_ptr<clsCanvas> canvas;
};
