/*
 * Shows the summary view's HTML page in a resizable dialog and remembers where the dialog sat
 * between openings. The constructor hooks up the pane and asks the view manager for the SUMMARY
 * view. Viewchanged then makes that view the current one and loads its page. The documentComplete
 * and downloadComplete handlers give each loaded document back to the view, whose closeSummary and
 * summaryHelp signals close the dialog or open help. On closing, done calls unload, which cuts
 * every connection and writes the place back to the four Summary keys that storedPlace reads.
 */
#include "frmSummary.h"

#include "AppPaths.h"
#include "DialogPlace.h"
#include "HtmlPane.h"
#include "PictureWindow.h"
#include "PrintJob.h"
#include "PrintRoad.h"
#include "SettingsKeys.h"
#include "TextBrowserPane.h"
#include "WindowPictures.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "modHelp.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace
{

// The browser's text size: one step above medium.
constexpr int kTextSize = 3;
constexpr int kHelpTopic = 10;

} // namespace

// A pane passed in is used as given. Otherwise the dialog builds and owns a TextBrowserPane.
frmSummary::frmSummary(QWidget *parent, HtmlPane *pane)
    : QDialog(parent), m_webSummary(pane ? pane : new TextBrowserPane(this))
{
    setWindowTitle(QStringLiteral("Things to Check and reasons to buy..."));
    Module1::setFormIcon(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The pane's widget is reparented to the dialog so that a pane made elsewhere is shown and
    // laid out inside it.
    m_webSummary->widget()->setParent(this);
    layout->addWidget(m_webSummary->widget());
    resize(designSize());

    // Clearing the flag at each navigation stops downloadComplete from handing the view a document
    // that has not finished loading.
    connect(m_webSummary, &HtmlPane::beforeNavigate, this, [this] { m_documentLoaded = false; });
    connect(m_webSummary, &HtmlPane::documentComplete, this, &frmSummary::documentComplete);
    connect(m_webSummary, &HtmlPane::downloadComplete, this, &frmSummary::downloadComplete);
    // The page prints itself through the window.
    connect(m_webSummary, &HtmlPane::elementClicked, this, [this](const QString &id) {
        if (id.compare(QLatin1String("print"), Qt::CaseInsensitive) == 0)
            printPage();
    });

    // The signal is connected before the request so that a Viewchanged emitted during RequestView
    // still reaches the dialog.
    m_viewMgr = theViewMgr;
    if (m_viewMgr) {
        connect(m_viewMgr, &clsViewMgr::Viewchanged, this, &frmSummary::viewMgr_Viewchanged);
        m_viewMgr->RequestView(QStringLiteral("SUMMARY"));
    }

    // A usable stored rectangle sets both the position and the size. Without one, the dialog keeps
    // its design size and is centred.
    if (const auto place = storedPlace()) {
        move(place->topLeft());
        resize(place->size());
        DialogPlace::keepWholeOnceFramed(this);
    } else {
        DialogPlace::centreOnScreen(this);
    }
}

frmSummary::~frmSummary() = default;

// Returns the design size, given in twips and converted to pixels by PictureWindow::px.
QSize frmSummary::designSize()
{
    return QSize(PictureWindow::px(9765), PictureWindow::px(8595));
}

std::optional<QRect> frmSummary::storedPlace()
{
    using namespace SettingsKeys;
    // Any of the four keys being absent makes the whole stored place unusable.
    const auto left = number(SummaryOpenLeft), top = number(SummaryOpenTop);
    const auto height = number(SummaryOpenHeight), width = number(SummaryOpenWidth);
    if (!left || !top || !height || !width)
        return std::nullopt;
    // The bound keeps each value within int range before the static_cast below, so the conversion
    // stays defined.
    for (const double v : {*left, *top, *height, *width})
        if (!std::isfinite(v) || std::abs(v) > 1e7)
            return std::nullopt;
    const QRect place(PictureWindow::px(static_cast<int>(*left)), PictureWindow::px(static_cast<int>(*top)),
                      PictureWindow::px(static_cast<int>(*width)), PictureWindow::px(static_cast<int>(*height)));
    if (place.width() <= 0 || place.height() <= 0)
        return std::nullopt;
    // Takes the screen under the rectangle's centre, or else the first screen whose available area
    // overlaps the rectangle at all.
    const QScreen *screen = QGuiApplication::screenAt(place.center());
    for (const QScreen *other : QGuiApplication::screens())
        if (!screen && other->availableGeometry().intersects(place))
            screen = other;
    if (!screen)
        return std::nullopt;
    // Never larger than the screen, and wholly on it.
    const QRect available = screen->availableGeometry();
    // The size is clamped first and the position after, so the position check works on the final
    // size. Example: a stored 2000x900 on a 1920x1040 area becomes 1920x900, then it is moved to
    // fit.
    QRect kept(place.topLeft(), place.size().boundedTo(available.size()));
    kept.moveTopLeft(DialogPlace::keptOnScreen(kept, available));
    return kept;
}

void frmSummary::viewMgr_Viewchanged(clsView *view)
{
    // Disconnecting the old view stops its close and help signals from still acting on this
    // dialog.
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (!view)
        return;
    connect(view, &clsView::closeSummary, this, &frmSummary::view_closeSummary);
    connect(view, &clsView::summaryHelp, this, &frmSummary::view_summaryHelp);
    // The page file is looked up under the application's companyviews folder.
    m_webSummary->navigate(AppPaths::file(QStringLiteral("companyviews/")) + view->HTMLFilename());
}

void frmSummary::documentComplete(const QUrl &url)
{
    // Empty and about:blank loads do not count as the view's document and are not handed to it.
    if (!url.isEmpty() && url != QUrl(QStringLiteral("about:blank"))) {
        m_documentLoaded = true;
        if (m_view)
            m_view->setHTMLDocument(m_webSummary);
    }
    // The text size is applied after every completion, including blank pages, because each load
    // can reset it.
    m_webSummary->setTextSize(kTextSize);
}

// Acts only after a full load, which documentComplete marks and beforeNavigate clears.
void frmSummary::downloadComplete()
{
    // A refresh reloads the document: its close and help elements are new.
    if (m_documentLoaded && m_view)
        m_view->setHTMLDocument(m_webSummary);
}

void frmSummary::view_closeSummary()
{
    close();
}

void frmSummary::view_summaryHelp()
{
    modHelp::showHelpTopic(this, kHelpTopic);
}

void frmSummary::printPage()
{
    // The worksheet's printer and paper; without a printer, a PDF file.
    QPrinter &printer = PrintRoad::printer();
    // Stays empty when printing to a printer. Otherwise it holds the PDF path the user chose.
    QString pdf;
    if (PrintRoad::usable(printer)) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    } else {
        // The ticker, when known, goes into the suggested PDF file name.
        const QString ticker = m_viewMgr ? m_viewMgr->currentCompanyTicker() : QString();
        pdf = PrintRoad::askPdfFile(this, PrintRoad::pdfFileName(ticker, QStringLiteral("summary")));
        if (pdf.isEmpty())
            return;
    }
    // Kept alive until the function ends, so it spans the whole print run below.
    const PrintRoad::PdfForOneJob file(printer, pdf);
    const PrintJob::Outcome job = PrintJob::run(printer, [this](QPagedPaintDevice &target) {
        m_webSummary->print(&target);
        return true;
    });
    // A cancelled dialog has already returned above, so only a failed run reaches this message.
    if (!job.printed)
        PrintRoad::tellFailure(job.fileProblem);
}

void frmSummary::done(int result)
{
    // Runs before the base class closes the dialog, while its position and size are still valid.
    unload();
    QDialog::done(result);
}

void frmSummary::unload()
{
    // The guard makes a second done do nothing, so the settings are written only once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // No more events from the view manager or the view.
    if (m_viewMgr)
        disconnect(m_viewMgr, nullptr, this, nullptr);
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_viewMgr = nullptr;
    m_view = nullptr;
    using namespace SettingsKeys;
    // Positions are stored as pixels times 15, matching the twips that storedPlace passes through
    // PictureWindow::px.
    write(SummaryOpenLeft, QString::number(x() * 15));
    write(SummaryOpenTop, QString::number(y() * 15));
    write(SummaryOpenHeight, QString::number(height() * 15));
    write(SummaryOpenWidth, QString::number(width() * 15));
}
