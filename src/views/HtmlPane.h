#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QUrl>

class QPagedPaintDevice;
class QWidget;

// The browser pane of the windows that show study pages. A navigation raises
// beforeNavigate, then downloadComplete, then documentComplete; a refresh
// raises downloadComplete alone. Elements are found by id in any letter case;
// a click on one raises elementClicked and follows nothing, and every other
// link of a page is inert. The pane lives as long as its widget.
class HtmlPane : public QObject
{
    Q_OBJECT
  public:
    using QObject::QObject;

    // What the window lays out.
    virtual QWidget *widget() = 0;
    // Shows a page file; the page already shown is read again.
    virtual void navigate(const QString &file) = 0;
    // Reads the shown page again.
    virtual void refresh() = 0;
    // The shown page's address; empty before the first navigation.
    virtual QUrl url() const = 0;
    // 0 (smallest) to 4 (largest); 2 shows the page as written.
    virtual void setTextSize(int level) = 0;
    virtual int textSize() const = 0;
    virtual void print(QPagedPaintDevice *printer) = 0;
    // The shown page's clickable element ids, as written in the page.
    virtual QStringList elementIds() const = 0;
    // The shown page's anchor names, each with the id its clicks report.
    virtual QList<QPair<QString, QString>> elementNames() const { return {}; }
    // Pairs of picture file names: an element's picture and the one it shows
    // while the mouse is over the element.
    virtual void setHoverPictures(const QList<QPair<QString, QString>> &pairs) = 0;

    // The id as the page writes it, or an empty text when the page has none
    // such in any letter case.
    QString findElement(const QString &id) const;
    // The same, else the id of the anchor whose name it is in any letter case.
    QString findNamedElement(const QString &nameOrId) const;

  signals:
    void beforeNavigate(const QUrl &url);
    void downloadComplete();
    void documentComplete(const QUrl &url);
    void elementClicked(const QString &id);
};
