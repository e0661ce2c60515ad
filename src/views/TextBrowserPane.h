#pragma once

#include "HtmlPane.h"

#include <QFont>
#include <QHash>

class PageBrowser;
class QTextBrowser;

// The browser pane over a QTextBrowser. Pages are read as UTF-8; the content
// of each element with an id is made a link to "#id" (PageAnchors), so that
// clicks reach the window by id. A picture with a hover pair is renamed to
// its hover picture while the mouse is over its element: the pairs given, and
// those of the page's own onmouseover="this.src='...'" attributes.
class TextBrowserPane : public HtmlPane
{
    Q_OBJECT
  public:
    explicit TextBrowserPane(QWidget *parent = nullptr);

    QWidget *widget() override;
    void navigate(const QString &file) override;
    void refresh() override;
    QUrl url() const override;
    void setTextSize(int level) override;
    int textSize() const override { return m_textSize; }
    void print(QPagedPaintDevice *printer) override;
    QStringList elementIds() const override { return m_ids; }
    QList<QPair<QString, QString>> elementNames() const override { return m_names; }
    void setHoverPictures(const QList<QPair<QString, QString>> &pairs) override { m_hoverPictures = pairs; }

    QTextBrowser *browser() const;

  private:
    void load();
    void anchorClicked(const QUrl &link);
    void highlighted(const QUrl &link);
    void swapPictures(const QString &id, bool hover);

    PageBrowser *m_browser;
    QUrl m_url;
    QFont m_baseFont;
    int m_textSize = 2;
    QStringList m_ids;
    QList<QPair<QString, QString>> m_names;
    QString m_hovered;
    QList<QPair<QString, QString>> m_hoverPictures;
    // The swaps the shown page asks for itself.
    QList<QPair<QString, QString>> m_pageHoverPictures;
    // Hover picture names shown now, with the names they stand in for.
    QHash<QString, QString> m_shownAs;
};
