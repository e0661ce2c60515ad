#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// A colour as the pages give it: 0x00BBGGRR (&HBBGGRR).
using SurfaceColor = std::uint32_t;

// The font of a surface. Sizes are whole points; a size below 1 is drawn at 1.
struct SurfaceFont {
    QString name = QStringLiteral("MS Sans Serif");
    int size = 8;
    bool bold = false; // weight 700, else 400
    bool italic = false;
    bool operator==(const SurfaceFont &) const = default;
};

// What every page routine draws on: a window picture, a printer page or, in
// tests, a recording. Coordinates are twips, y growing downwards, unless a user
// scale is set. Like the picture boxes and the printer the pages were designed
// for, the surface keeps a drawing state (pen, fill, font, current position),
// and a call takes from it what it does not pass: a line is drawn in the
// current pen width, style, mode and fore colour.
//
// After a line (or box) the current position is its end, after a circle its
// centre; after a printed text the start of the next line, after a continued
// one just behind the text. A text's character cell has its top-left corner at
// the current position.
class Surface
{
  public:
    enum DrawStyle : int16_t { vbSolid = 0, vbDot = 2 };
    enum FillStyle : int16_t { vbFSSolid = 0, vbFSTransparent = 1, vbDownwardDiagonal = 5 };
    // Copy the pen; page AND NOT pen; page XOR pen.
    enum DrawMode : int16_t { vbMaskNotPen = 3, vbXorPen = 7, vbCopyPen = 13 };
    // A plain line; a box outline whose inside follows FillStyle and
    // FillColor; a box filled solid in the line colour.
    enum class Shape { Line, Box, FilledBox };

    Surface() = default;
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;
    virtual ~Surface() = default;

    // --- size and scale ---
    // Outer size in twips.
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Back to twips: the scale spans the surface's own size again.
    void setScaleModeTwips();
    // The user scale: coordinates from 0 to scaleWidth across the surface.
    double scaleWidth() const;
    double scaleHeight() const;
    void setScaleWidth(double w);
    void setScaleHeight(double h);

    // --- the device ---
    virtual bool isPrinter() const { return false; }
    // Twips per device pixel, the unit of drawWidth.
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    // Persistent drawing; every surface here keeps what it draws.
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    // Clears to white; the current position goes to the origin.
    void cls();
    // The printer's page break and end of document; nothing elsewhere.
    virtual void newPage();
    virtual void endDoc() {}

    // --- the current position ---
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    // --- pen and fill ---
    // Pen width in device pixels (at least 1).
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }
    DrawStyle drawStyle() const { return m_drawStyle; }
    void setDrawStyle(DrawStyle style) { m_drawStyle = style; }
    DrawMode drawMode() const { return m_drawMode; }
    void setDrawMode(DrawMode mode) { m_drawMode = mode; }
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }
    SurfaceColor fillColor() const { return m_fillColor; }
    void setFillColor(SurfaceColor color) { m_fillColor = color; }
    SurfaceColor foreColor() const { return m_foreColor; }
    void setForeColor(SurfaceColor color) { m_foreColor = color; }

    // --- the font ---
    const SurfaceFont &font() const { return m_font; }
    void setFont(const SurfaceFont &font);
    QString fontName() const { return m_font.name; }
    void setFontName(const QString &name) { m_font.name = name; }
    int fontSize() const { return m_font.size; }
    // Whole points: a fraction is dropped; sizes run from 1 to 2160.
    void setFontSize(double points);
    bool fontBold() const { return m_font.bold; }
    void setFontBold(bool bold) { m_font.bold = bold; }
    bool fontItalic() const { return m_font.italic; }
    void setFontItalic(bool italic) { m_font.italic = italic; }

    // --- drawing ---
    // From (x1, y1) to (x2, y2), in the fore colour unless one is given.
    void line(double x1, double y1, double x2, double y2, std::optional<SurfaceColor> color = std::nullopt,
              Shape shape = Shape::Line);
    // From the current position.
    void lineTo(double x2, double y2, std::optional<SurfaceColor> color = std::nullopt, Shape shape = Shape::Line);
    // The end given relative to the start.
    void lineStep(double x1, double y1, double dx, double dy, std::optional<SurfaceColor> color = std::nullopt,
                  Shape shape = Shape::Line);
    // A circle of the radius (in x units) around the centre, outlined in the
    // fore colour unless one is given, its inside as FillStyle and FillColor.
    void circle(double cx, double cy, double radius, std::optional<SurfaceColor> color = std::nullopt);
    // The text at the current position in the fore colour and current font.
    void print(const QString &text, bool continued = false);
    // Measured in the current font; the height is the line height whatever
    // the text, the empty text included.
    double textWidth(const QString &text) const;
    double textHeight(const QString &text = QString()) const;
    // The program's logo, tinted in the colour, stretched into the rectangle;
    // its white parts leave the surface as it was.
    void paintLogo(SurfaceColor color, double x1, double y1, double x2, double y2);

  protected:
    // What a device does, in twips of the surface, with the state above.
    virtual void drawLine(double x1, double y1, double x2, double y2, SurfaceColor color, Shape shape) = 0;
    virtual void drawCircle(double cx, double cy, double radius, SurfaceColor color) = 0;
    // The text's cell has its top-left corner at (x, y).
    virtual void drawText(double x, double y, const QString &text) = 0;
    virtual double measureTextWidth(const QString &text) const = 0;
    virtual double lineHeight() const = 0;
    virtual void drawLogo(SurfaceColor color, double x1, double y1, double x2, double y2) = 0;
    virtual void clear() = 0;

  private:
    friend class SurfaceRef;
    double twipsX(double x) const;
    double twipsY(double y) const;

    // Lets holders see that the surface has gone.
    std::shared_ptr<Surface *> m_self = std::make_shared<Surface *>(this);
    bool m_twipScale = true;
    double m_scaleWidth = 0;
    double m_scaleHeight = 0;
    bool m_autoRedraw = false;
    double m_x = 0;
    double m_y = 0;
    int m_drawWidth = 1;
    DrawStyle m_drawStyle = vbSolid;
    DrawMode m_drawMode = vbCopyPen;
    FillStyle m_fillStyle = vbFSTransparent;
    SurfaceColor m_fillColor = 0;
    SurfaceColor m_foreColor = 0;
    SurfaceFont m_font;
};

// A surface held by a canvas or a grid: it reads as none once the surface is
// gone, so nothing draws on a window or printer page that was closed.
class SurfaceRef
{
  public:
    SurfaceRef() = default;
    SurfaceRef(Surface &surface) : m_self(surface.m_self) {}
    Surface *get() const
    {
        const auto self = m_self.lock();
        return self ? *self : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

  private:
    std::weak_ptr<Surface *> m_self;
};
