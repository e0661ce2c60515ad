#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <utility>

class Surface;

// The pages of the fixture companies drawn for real, shared by the window
// picture tests and the printing tests.

// The front of a fixture company drawn with its figures on a surface, laid
// out as the view window (margins 0) or the print window (0.25 inch top
// and bottom) lays it out.
void drawFrontOn(Surface &surface, const QString &fixture, bool advanced);
// The back of a fixture company, form and figures, laid out as the view
// window (12.5 % wider than its picture) or the print window lays it out.
void drawBackOn(Surface &surface, const QString &fixture, bool advanced);
// Dark pixels whose neighbour down-right is dark too, and those whose
// neighbour up-right is: a downward hatch has many of the first, none of the second.
std::pair<int, int> diagonalNeighbours(const QImage &image, QRect area);
