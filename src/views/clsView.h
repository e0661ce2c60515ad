#pragma once

#include "HtmlPane.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>

class clsViewMgr;

// One HTML view: its key, its page file, and the clickable elements of the
// page it showed last, bound by their ids. Clicks on them request further
// views from the view manager or ask the window for a form or a help topic.
class clsView : public QObject
{
    Q_OBJECT
  public:
    // The elements a page may offer, by the member names they bind to.
    enum class Element { cprice, Nav1, Nav2, Back, QNSW, qnsw1, qnsw2, sumClose, sumHelp, helpElement };

    explicit clsView(clsViewMgr *viewMgr, QObject *parent = nullptr);

    // Stores the key upper-cased.
    void initialize(const QString &key);
    QString viewKey() const { return m_viewKey; }
    // Renders the view's page on every read and gives its file name in the
    // companyviews folder; with [TESTING] HTML "TRUE" nothing is rendered and
    // the name of a hand-made page is given instead.
    QString HTMLFilename();
    // Binds the elements of the page that the pane has just shown; a pane
    // that navigates elsewhere takes its bindings with it.
    void setHTMLDocument(HtmlPane *document);
    HtmlPane *HTMLDocument() const { return m_document; }
    // The id the member is bound to, as the page writes it; empty when the
    // page lacks it.
    QString boundId(Element member) const { return m_bound[static_cast<size_t>(member)]; }

    // The clicks on the bound elements. Each returns false, so that the
    // element's own action (an anchor's link) does not follow.
    bool Back_onclick();
    bool cprice_onclick();
    bool helpElement_onclick();
    bool Nav1_onclick();
    bool Nav2_onclick();
    bool sumClose_onclick();
    bool sumHelp_onclick();
    bool QNSW_onclick();
    bool qnsw1_onclick();
    bool qnsw2_onclick();

  signals:
    void closeSummary();
    void summaryHelp();
    void ShowForm(const QString &formKey);

  private:
    void elementClicked(const QString &id);
    bool request(const char *key);

    clsViewMgr *m_viewMgr;
    QString m_viewKey;
    QPointer<HtmlPane> m_document;
    std::array<QString, 10> m_bound;
    QMetaObject::Connection m_clicks;
    QMetaObject::Connection m_leaving;
};
