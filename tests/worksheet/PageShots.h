#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class Surface;

// Pages drawn for real by the render tests. With QUARRIN_SHOTS naming a
// folder the files are kept there for a person to look at; otherwise they go
// to a temporary folder.
class PageShots
{
  public:
    PageShots();

    // A window's picture, kept as <name>.png when QUARRIN_SHOTS is set.
    void keep(const QImage &image, const QString &name) const;
    // One letter sheet drawn by `draw` as <name>.pdf, its footer printed at
    // 02/29/08 04:45 PM; with QUARRIN_SHOTS a 150-dpi picture is kept beside
    // it as <name>-print.png. The file's path, or "" when the print failed.
    // Defined with the printing tests (print/PageShotsPrint.cpp).
    QString printLetter(const QString &name, const std::function<void(Surface &)> &draw) const;

    // What the PDF tools read: the number of pages and the text as laid out.
    static int pages(const QString &pdf);
    static QString layoutText(const QString &pdf);

  private:
    QTemporaryDir m_temp;
    QString m_folder;
    bool m_kept;
};
