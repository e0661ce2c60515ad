/*
 * Binds the clickable elements of a view's page and turns their clicks into requests for other
 * views, forms or help. initialize stores the upper-cased key that every lookup here uses.
 * HTMLFilename has the manager render the page, or names a hand-made page while testing.
 * setHTMLDocument then asks the pane for each element id and connects its clicks. elementClicked
 * maps a clicked id back to its Element and calls that element's handler. Each Element value is an
 * index into m_bound, which has one slot per enumerator.
 */
#include "clsView.h"

#include "HtmlPane.h"
#include "SettingsKeys.h"
#include "clsViewMgr.h"
#include "modHelp.h"

#include <QHash>
#include <initializer_list>

namespace
{

using Element = clsView::Element;

// Pairs an element id as the page writes it with the Element slot in m_bound that receives the id
// the pane reports.
struct Binding {
    const char *id;
    Element member;
};

// What each view binds besides the price cell, in binding order.
QList<Binding> bindingsOf(const QString &key)
{
    // Keys are upper-case to match m_viewKey. A key with no entry gets an empty list, so only
    // cprice is bound for it.
    static const QHash<QString, QList<Binding>> table = {
        {QStringLiteral("MAIN"), {{"nav1", Element::Nav1}, {"nav2", Element::Nav2}, {"back", Element::Back}}},
        {QStringLiteral("QUALITY"), {{"nav1", Element::Nav1}, {"nav2", Element::Nav2}, {"back", Element::Back}}},
        {QStringLiteral("BUY_PRICE"), {{"nav1", Element::Nav1}, {"nav2", Element::Nav2}, {"back", Element::Back}}},
        {QStringLiteral("MOOD"), {{"nav1", Element::Nav1}, {"back", Element::Back}, {"qnsw", Element::QNSW}}},
        {QStringLiteral("GROWTH"),
         {{"back", Element::Back}, {"qnsw", Element::QNSW}, {"qnsw1", Element::qnsw1}, {"qnsw2", Element::qnsw2}}},
        {QStringLiteral("EFFICIENCY"), {{"back", Element::Back}, {"qnsw", Element::QNSW}}},
        {QStringLiteral("REWARD"), {{"back", Element::Back}, {"qnsw", Element::QNSW}}},
        {QStringLiteral("RISK"), {{"back", Element::Back}, {"qnsw", Element::QNSW}, {"7508", Element::helpElement}}},
        {QStringLiteral("SUMMARY"), {{"close", Element::sumClose}, {"summaryhelp", Element::sumHelp}}},
    };
    return table.value(key);
}

// The page a key shows while [TESTING] HTML is on.
QString handMadePage(const QString &key)
{
    // An unknown key gives an empty file name.
    static const QHash<QString, QString> pages = {
        {QStringLiteral("MAIN"), QStringLiteral("Quarrin.html")},
        {QStringLiteral("QUALITY"), QStringLiteral("Q_Index.html")},
        {QStringLiteral("GROWTH"), QStringLiteral("Growth.html")},
        {QStringLiteral("EFFICIENCY"), QStringLiteral("Efficiency.html")},
        {QStringLiteral("BUY_PRICE"), QStringLiteral("Buy_Price.html")},
        {QStringLiteral("REWARD"), QStringLiteral("Tot_Return.html")},
        {QStringLiteral("RISK"), QStringLiteral("Risk.html")},
        {QStringLiteral("MOOD"), QStringLiteral("Mood.html")},
        {QStringLiteral("SUMMARY"), QStringLiteral("Summary.html")},
    };
    return pages.value(key);
}

} // namespace

// m_viewMgr may be null; HTMLFilename and request then leave the manager out and only return their
// result.
clsView::clsView(clsViewMgr *viewMgr, QObject *parent) : QObject(parent), m_viewMgr(viewMgr)
{
}

void clsView::initialize(const QString &key)
{
    m_viewKey = key.toUpper();
}

QString clsView::HTMLFilename()
{
    // The hand-made page is returned without calling buildPage, so nothing in companyviews is
    // rewritten.
    if (SettingsKeys::flag(SettingsKeys::TestingHtml))
        return handMadePage(m_viewKey);
    if (m_viewMgr)
        m_viewMgr->buildPage(m_viewKey);
    // These names must match the files clsParcePage::loadPage writes: summary.html only for
    // "SUMMARY" and temp.html for every other key.
    return m_viewKey == QLatin1String("SUMMARY") ? QStringLiteral("summary.html") : QStringLiteral("temp.html");
}

void clsView::setHTMLDocument(HtmlPane *document)
{
    // Both connections to the previous pane are dropped first, so its clicks stop reaching this
    // view after a rebind. Disconnecting an empty Connection does nothing.
    disconnect(m_clicks);
    disconnect(m_leaving);
    m_document = document;
    // Every slot is cleared first, so an element the new page lacks keeps an empty id instead of
    // the previous page's id.
    m_bound.fill(QString());
    if (!document)
        return;
    // cprice is looked up on every view, whatever its key.
    m_bound[static_cast<size_t>(Element::cprice)] = document->findElement(QStringLiteral("cprice"));
    for (const Binding &b : bindingsOf(m_viewKey))
        m_bound[static_cast<size_t>(b.member)] = document->findElement(QLatin1String(b.id));
    m_clicks = connect(document, &HtmlPane::elementClicked, this, &clsView::elementClicked);
    // The elements belong to this document: once the pane shows another,
    // their clicks are no longer this view's.
    m_leaving = connect(document, &HtmlPane::beforeNavigate, this, [this] {
        disconnect(m_clicks);
        disconnect(m_leaving);
    });
}

void clsView::elementClicked(const QString &id)
{
    using Handler = bool (clsView::*)();
    // The first member whose bound id matches wins, so this order decides which handler runs if
    // two members are bound to the same id.
    static const std::pair<Element, Handler> handlers[] = {
        {Element::cprice, &clsView::cprice_onclick},   {Element::Nav1, &clsView::Nav1_onclick},
        {Element::Nav2, &clsView::Nav2_onclick},       {Element::Back, &clsView::Back_onclick},
        {Element::QNSW, &clsView::QNSW_onclick},       {Element::qnsw1, &clsView::qnsw1_onclick},
        {Element::qnsw2, &clsView::qnsw2_onclick},     {Element::sumClose, &clsView::sumClose_onclick},
        {Element::sumHelp, &clsView::sumHelp_onclick}, {Element::helpElement, &clsView::helpElement_onclick},
    };
    // An empty id would match every unbound member, since their ids are empty. cprice comes first,
    // so its handler would run.
    if (id.isEmpty())
        return;
    for (const auto &[member, handler] : handlers) {
        // Case-insensitive, so a click reported as "NAV1" still finds the member bound to "nav1".
        if (boundId(member).compare(id, Qt::CaseInsensitive) == 0) {
            (this->*handler)();
            return;
        }
    }
}

// Always returns false so handlers can return its result directly, which stops the element's own
// action.
bool clsView::request(const char *key)
{
    if (m_viewMgr)
        m_viewMgr->RequestView(QLatin1String(key));
    return false;
}

// For example, Nav1 on MAIN requests QUALITY, and the manager raises Viewchanged with that view.
// On any other key the click does nothing.
bool clsView::Nav1_onclick()
{
    if (m_viewKey == QLatin1String("MAIN"))
        return request("QUALITY");
    if (m_viewKey == QLatin1String("QUALITY"))
        return request("GROWTH");
    if (m_viewKey == QLatin1String("BUY_PRICE"))
        return request("REWARD");
    return false;
}

bool clsView::Nav2_onclick()
{
    if (m_viewKey == QLatin1String("MAIN"))
        return request("BUY_PRICE");
    if (m_viewKey == QLatin1String("QUALITY"))
        return request("EFFICIENCY");
    if (m_viewKey == QLatin1String("BUY_PRICE"))
        return request("RISK");
    return false;
}

bool clsView::Back_onclick()
{
    const auto is = [this](std::initializer_list<const char *> keys) {
        for (const char *k : keys)
            if (m_viewKey == QLatin1String(k))
                return true;
        return false;
    };
    // Back climbs one level of the tree Nav1 and Nav2 go down: MAIN over QUALITY, BUY_PRICE and
    // MOOD, QUALITY over GROWTH and EFFICIENCY, and BUY_PRICE over RISK and REWARD. MAIN and
    // SUMMARY have no level above.
    if (is({"QUALITY", "MOOD", "BUY_PRICE"}))
        return request("MAIN");
    if (is({"GROWTH", "EFFICIENCY"}))
        return request("QUALITY");
    if (is({"RISK", "REWARD"}))
        return request("BUY_PRICE");
    return false;
}

bool clsView::cprice_onclick()
{
    emit ShowForm(QStringLiteral("CURRENTPRICE"));
    return false;
}

bool clsView::QNSW_onclick()
{
    // The form is named by the view key itself; for example, a click on GROWTH asks for the form
    // "GROWTH". qnsw1 and qnsw2 ask for the same form.
    emit ShowForm(m_viewKey);
    return false;
}

bool clsView::qnsw1_onclick()
{
    emit ShowForm(m_viewKey);
    return false;
}

bool clsView::qnsw2_onclick()
{
    emit ShowForm(m_viewKey);
    return false;
}

bool clsView::sumClose_onclick()
{
    emit closeSummary();
    return false;
}

bool clsView::sumHelp_onclick()
{
    emit summaryHelp();
    return false;
}

bool clsView::helpElement_onclick()
{
    // The element's id is the topic: 7508 on the RISK page.
    modHelp::showHelpTopic(nullptr, boundId(Element::helpElement).toInt());
    // toInt gives 0 for an id that is not a number.
    return false;
}
