#pragma once

#include <cstdint>

// Four corners in twips of the surface the rectangle belongs to; a new one is
// all zeros. Nothing keeps x1 <= x2 or Y1 <= y2.
class clsRectangle
{
  public:
    int32_t x1 = 0;
    int32_t Y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;

    void init(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        x1 = left;
        Y1 = top;
        x2 = right;
        y2 = bottom;
    }
    // Edges included.
    bool pointInRect(int32_t x, int32_t y) const { return x1 <= x && x <= x2 && Y1 <= y && y <= y2; }
    // False for no rectangle.
    bool equils(const clsRectangle *rec) const
    {
        return rec && rec->x1 == x1 && rec->Y1 == Y1 && rec->x2 == x2 && rec->y2 == y2;
    }
};
