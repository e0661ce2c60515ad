/*
 * Shows one side of a worksheet on a letter-shaped page inside a viewport, with a vertical scroll
 * bar and a button bar along the bottom. initialize gives the worksheet two screen canvases on the
 * page, picks the side, restores the stored place and only then sets m_ready, so earlier layouts
 * and side changes draw nothing. layoutWindow sizes the page to letter proportions, and
 * positionCanvas turns the scroll value into the page's offset. refreshCanvas has the worksheet
 * draw the side, then highlightRegions dims the page and lights the topic's regions. unload, from
 * done or the destructor, runs once: it takes the window's canvases back from the worksheet and,
 * on closing, stores the place.
 */
#include "frmView.h"

#include "DialogPlace.h"
#include "PageBox.h"
#include "PictureWindow.h"
#include "SettingsKeys.h"
#include "WindowBorder.h"
#include "WindowPictures.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsMouseTracker.h"
#include "clsQNSW.h"
#include "frmPrint.h"
#include "modHelp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace
{

using PictureWindow::px;

// Design places and sizes, twips.
const QRect kClose(10470, 15, 1215, 480);
// Front and Back share this place; setSide shows only the button for the side not shown.
const QRect kSide(120, 15, 1530, 480);
const QRect kPrint(2160, 15, 1215, 480);
const QRect kHelp(4095, 15, 1215, 480);
constexpr int kBarHeight = 465;
constexpr int kMenuFillHeight = 510;
constexpr int kGap = 60;
constexpr int kScrollWidth = 255;
const QSize kDesignSize(11790, 8235);
const QSize kMinimumSize(5400, 7230);

// The page dimmed and its lit regions: page AND NOT 70 gives 185 on white,
// then XOR 70 gives white back.
constexpr SurfaceColor kDim = 0x464646;

// One study topic: its view key, the side it lights, its region numbers, and its help topic, where
// 0 falls back to the side's general topic in helpTopic.
struct Topic {
    const char *key;
    int16_t side; // the side whose regions are lit
    std::initializer_list<int16_t> regions;
    int32_t help;
};
// FRONT and BACK have no entry, so topicOf returns null for them and nothing is lit.
const Topic kTopics[] = {
    {"GROWTH", 0, {0, 1}, 3101}, {"EFFICIENCY", 1, {2}, 3201}, {"RISK", 1, {4}, 3203},
    {"REWARD", 1, {10}, 3202},   {"MOOD", 1, {12, 13}, 0},
};

// A linear, exact and case-sensitive match on the key; null for any key not listed.
const Topic *topicOf(const QString &key)
{
    for (const Topic &t : kTopics)
        if (key == QLatin1String(t.key))
            return &t;
    return nullptr;
}

// Halves to the even neighbour.
int32_t roundEven(double x)
{
    // Under the default rounding mode, nearbyint sends 2.5 to 2 and 3.5 to 4.
    return static_cast<int32_t>(std::nearbyint(x));
}

} // namespace

frmView::frmView(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::SizableNoMinMax))
{
    setWindowTitle(QStringLiteral("Form View - "));
    Module1::setFormIcon(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(194, 181, 165));
    setPalette(pal);
    setAutoFillBackground(true);
    setMinimumSize(px(kMinimumSize.width()), px(kMinimumSize.height()));
    resize(px(kDesignSize.width()), px(kDesignSize.height()));

    m_viewPort = new QWidget(this);
    m_viewPort->setObjectName(QStringLiteral("picViewPort"));
    m_viewPort->move(px(kGap), px(kGap));
    m_canvas = new PageBox(m_viewPort);
    m_canvas->setObjectName(QStringLiteral("picCanvas"));
    m_canvas->move(0, 0);
    m_scroll = new QScrollBar(Qt::Vertical, m_viewPort);
    m_scroll->setObjectName(QStringLiteral("vScroll"));
    // The range stays 0..10, so positionCanvas and scrollToY split the page's overflow into ten
    // steps; Page Up and Page Down move five.
    m_scroll->setRange(0, 10);
    m_scroll->setPageStep(5);
    m_scroll->setSingleStep(1);
    // The keys belong to the page, not to the scroll bar.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->hide();
    // A new value only moves the page widget; nothing is drawn again.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { positionCanvas(); });
    connect(m_canvas, &PageBox::mouseMoved, this, &frmView::canvas_MouseMove);
    connect(m_canvas, &PageBox::clicked, this, &frmView::canvas_Click);
    // The filter forwards wheel events over the page and viewport to the scroll bar.
    m_canvas->installEventFilter(this);
    m_viewPort->installEventFilter(this);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("picBorderTop"));
    m_menuFill = new QLabel(m_bar);
    m_menuFill->setObjectName(QStringLiteral("iMenuFill"));
    m_menuFill->setScaledContents(true);
    m_menuFill->setPixmap(PictureWindow::picture(QStringLiteral("view_menufill.jpg")));
    m_menuFill->setGeometry(0, 0, px(3690), px(kMenuFillHeight));

    clsMouseTracker *tracker = clsMouseTracker::shared();
    const auto button = [&](DialogButton &b, const char *key, const QRect &at, const char *normal, const char *hover,
                            std::function<void()> clicked, const char *name) {
        b.make(m_bar, QLatin1String(key), at, PictureWindow::picture(QLatin1String(normal)),
               PictureWindow::picture(QLatin1String(hover)), tracker, std::move(clicked), QLatin1String(key));
        b.box->setObjectName(QLatin1String(name));
    };
    button(
        m_close, "Close", kClose, "judg_canceloff.jpg", "judg_cancelON.jpg", [this] { reject(); }, "picClose");
    button(
        m_front, "Front", kSide, "frontpage_off.jpg", "frontpage_ON.jpg", [this] { setSide(0); }, "picFront");
    button(
        m_back, "Back", kSide, "backpage_off.jpg", "backpage_ON.jpg", [this] { setSide(1); }, "picBack");
    button(
        m_print, "Print", kPrint, "print_foff.jpg", "print_fON.jpg", [this] { printWorksheet(); }, "picPrint");
    button(
        m_help, "Help", kHelp, "help_off.jpg", "help_ON.jpg", [this] { showHelp(); }, "picHelp");
}

frmView::~frmView()
{
    // Releases the worksheet's canvases without writing the place; after done, the m_unloaded
    // guard makes this call do nothing.
    unload(false);
}

void frmView::initialize(const QString &viewKey, clsQNSW *aQnsw)
{
    // m_ready is still false here, so setSide, and any layout that restorePlace triggers, leave
    // the page undrawn.
    attachView(aQnsw);
    m_viewKey = viewKey;
    // GROWTH and FRONT show the front and every other key the back. Every key except FRONT and
    // BACK is highlighted; "RISK", for example, shows the back with region 4 lit.
    setSide(viewKey == QLatin1String("GROWTH") || viewKey == QLatin1String("FRONT") ? 0 : 1);
    m_highlight = viewKey != QLatin1String("BACK") && viewKey != QLatin1String("FRONT");
    m_advanced = clsQNSW::advancedMode();
    restorePlace();
    m_ready = true;
}

void frmView::attachView(clsQNSW *worksheet)
{
    // With no worksheet, m_sheet stays null, refreshCanvas only clears the page and Print does
    // nothing.
    if (!worksheet)
        return;
    m_sheet = worksheet;
    m_frontCanvas = std::make_shared<clsCanvas>();
    m_frontCanvas->FontScaleFactor = 11000;
    m_frontCanvas->RegisterCanvasScaleAndMargins(m_canvas->surface(), 0, 0, 0, 0);
    worksheet->setFrontCanvas(m_frontCanvas);
    // The back is drawn wider than the picture, past both its sides.
    m_backCanvas = std::make_shared<clsCanvas>();
    m_backCanvas->FontScaleFactor = 13815;
    m_backCanvas->RegisterCanvasScaleAndMargins(m_canvas->surface(), -0.5f, 0, -0.5f, 0);
    worksheet->setBackCanvas(m_backCanvas);
    // The company's name replaces the initial title "Form View - ".
    if (const clsCompany *company = worksheet->company())
        setWindowTitle(company->name());
}

void frmView::restorePlace()
{
    using namespace SettingsKeys;
    // Stored in twips, in the order left, top, height, width. If any one is missing or not finite,
    // the window is centred at its design size.
    const std::optional<double> stored[] = {number(ViewFormOpenLeft), number(ViewFormOpenTop),
                                            number(ViewFormOpenHeight), number(ViewFormOpenWidth)};
    QScreen *screen = QGuiApplication::primaryScreen();
    const bool whole = std::all_of(std::begin(stored), std::end(stored),
                                   [](const std::optional<double> &v) { return v && std::isfinite(*v); });
    if (!whole) {
        // The designed place and size.
        DialogPlace::centreOnScreen(this);
        return;
    }
    // The clamp keeps an out-of-range stored value from overflowing the conversion to int.
    const auto pixels = [](double twips) { return px(static_cast<int>(std::clamp(twips, -1e7, 1e7))); };
    const QPoint at(pixels(*stored[0]), pixels(*stored[1]));
    // The screen under the stored top-left corner wins; otherwise the primary screen is used.
    if (QScreen *there = QGuiApplication::screenAt(at))
        screen = there;
    QSize size(pixels(*stored[3]), pixels(*stored[2]));
    size = size.expandedTo(minimumSize());
    // Without any screen, the stored place and size are used unchecked.
    if (!screen) {
        resize(size);
        move(at);
        return;
    }
    const QRect available = screen->availableGeometry();
    // The size is cut to the available area but never below the minimum, which wins on a smaller
    // screen.
    size = size.boundedTo(available.size()).expandedTo(minimumSize());
    resize(size);
    move(DialogPlace::keptOnScreen(QRect(at, size), available));
    DialogPlace::keepWholeOnceFramed(this);
}

void frmView::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutWindow();
}

void frmView::wheelEvent(QWheelEvent *event)
{
    // When there is no scroll bar, the wheel gets the dialog's default handling.
    if (!m_scroll->isVisible()) {
        QDialog::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(m_scroll, event);
}

bool frmView::eventFilter(QObject *watched, QEvent *event)
{
    // The page and its viewport hand the wheel to the scroll bar.
    if (event->type() == QEvent::Wheel && (watched == m_canvas || watched == m_viewPort) && m_scroll->isVisible()) {
        QCoreApplication::sendEvent(m_scroll, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmView::keyPressEvent(QKeyEvent *event)
{
    if (m_scroll->isVisible() && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        m_scroll->triggerAction(event->key() == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                               : QAbstractSlider::SliderPageStepAdd);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmView::layoutWindow()
{
    // No layout is done while minimized; the resize that restores the window lays it out.
    if (isMinimized())
        return;
    const int W = width();
    const int H = height();
    const int bar = px(kBarHeight);
    m_bar->setGeometry(0, H - bar, W, bar);
    // The viewport starts kGap from the left and top, so these sizes reach exactly to the right
    // edge and to the bar's top.
    const int viewW = W - px(kGap);
    const int viewH = H - bar - px(kGap);
    m_viewPort->resize(std::max(viewW, 0), std::max(viewH, 0));

    // The page keeps the letter's proportions; a scroll bar when it is taller than the view.
    const double tpp = m_canvas->surface().twipsPerPixelX();
    int pageW = viewW;
    // If the page at full view width would be taller than the view, a scroll bar takes its width.
    // For example, a 600 by 700 pixel view gives 600 × 11 / 8.5 ≈ 776 > 700, so the bar shows and
    // the page narrows.
    if (static_cast<float>(viewW * tpp) * 11.0f / 8.5f > static_cast<float>(viewH * tpp)) {
        const int scrollW = px(kScrollWidth);
        m_scroll->setGeometry(viewW - scrollW, 0, scrollW, viewH);
        m_scroll->show();
        pageW = viewW - scrollW;
    } else {
        m_scroll->hide();
    }
    pageW = std::max(pageW, 1);
    const double pageHeight = static_cast<float>(11.0f / 8.5f * static_cast<float>(pageW * tpp));
    // The height follows the letter ratio, rounded half to even and at least one pixel; the
    // canvases then take up the new page size.
    m_canvas->setPageSize(QSize(pageW, std::max(roundEven(pageHeight / tpp), 1)));
    if (m_frontCanvas)
        m_frontCanvas->SetCanvasArea();
    if (m_backCanvas)
        m_backCanvas->SetCanvasArea();

    const int gap = px(kGap);
    // Close, Help and Print are right-aligned, each a gap apart, while Front and Back keep their
    // design place on the left.
    m_close.box->move(W - m_close.box->width() - gap, m_close.box->y());
    m_help.box->move(m_close.box->x() - m_help.box->width() - gap, m_help.box->y());
    m_print.box->move(m_help.box->x() - m_print.box->width() - gap, m_print.box->y());
    m_menuFill->resize(W, m_menuFill->height());

    positionCanvas();
    // Before initialize has finished, layout only positions widgets.
    if (m_ready)
        refreshCanvas();
}

void frmView::positionCanvas()
{
    const double tpp = m_canvas->surface().twipsPerPixelY();
    const double viewH = m_viewPort->height() * tpp;
    const double pageH = m_canvas->height() * tpp;
    // The overflow is negative when the page is taller than the view. For a 9000-twip view and a
    // 12000-twip page, the step is −300, so value 4 moves the page up 1200 twips and value 10 puts
    // its bottom at the view's bottom.
    const int32_t step = roundEven((viewH - pageH) / (m_scroll->maximum() - m_scroll->minimum()));
    m_canvas->move(0, roundEven(double(step) * m_scroll->value() / tpp));
}

void frmView::scrollToY(int32_t y)
{
    const double tpp = m_canvas->surface().twipsPerPixelY();
    const double viewH = m_viewPort->height() * tpp;
    const double pageH = m_canvas->height() * tpp;
    // A y inside the page's last view-height goes straight to the bottom. For a 12000-twip page
    // and a 9000-twip view, y 4000 leaves 8000 < 9000, so the value becomes 10.
    if (static_cast<float>(pageH - y) < static_cast<float>(viewH)) {
        m_scroll->setValue(m_scroll->maximum());
        return;
    }
    // With the same sizes, y 2000 gives a range of 3000, a step of 300 and value floor(2000 / 300)
    // = 6. The page moves up 1800 twips and y shows 200 twips below the view's top.
    const int32_t range = roundEven(pageH - viewH);
    const int32_t step = roundEven(double(range) / (m_scroll->maximum() - m_scroll->minimum()));
    // A page less than half a step taller than the view has nowhere to go.
    if (step == 0)
        return;
    m_scroll->setValue(static_cast<int>(std::floor(double(y) / step)));
}

void frmView::setSide(int16_t side)
{
    // Changing side does not reset m_scrolled, so the one-time scroll to the lit region is not
    // repeated.
    m_side = side;
    m_back.box->setVisible(side != 1);
    m_front.box->setVisible(side != 0);
    if (m_ready)
        refreshCanvas();
}

void frmView::refreshCanvas()
{
    Surface &page = m_canvas->surface();
    page.cls();
    if (m_sheet) {
        // Any nonzero side draws the back. The worksheet draws on whichever canvases it holds,
        // which after attachView are this page's.
        if (m_side != 0) {
            m_sheet->drawBack();
            m_sheet->printDataOnBack();
        } else {
            m_sheet->drawFront();
            m_sheet->printDataOnFront();
        }
        // Lit regions are drawn last, so the dimming covers the figures as well.
        highlightRegions();
    }
    m_canvas->update();
}

void frmView::highlightRegions()
{
    if (!m_highlight)
        return;
    // The surface's drawing state is saved here and restored at the end, so the worksheet's next
    // drawing starts from the state it set.
    Surface &page = m_canvas->surface();
    const int width = page.drawWidth();
    const Surface::FillStyle fillStyle = page.fillStyle();
    const SurfaceColor fillColor = page.fillColor();
    const Surface::DrawMode mode = page.drawMode();

    // Each channel of every pixel loses the bits of 70.
    page.setDrawMode(Surface::vbMaskNotPen);
    page.line(0, 0, page.scaleWidth(), page.scaleHeight(), kDim, Surface::Shape::FilledBox);
    // XOR then gives each lit pixel the original value OR 70 per channel. This equals the original
    // only where those bits were already set, as on white.
    page.setDrawMode(Surface::vbXorPen);
    const clsRectangle kNever;
    int32_t y = 0;
    const Topic *topic = topicOf(m_viewKey);
    if (topic && topic->side == m_side) {
        for (int16_t region : topic->regions) {
            const clsRectangle r = m_sheet->getRegionRect(region);
            // A region no page has written is neither lit nor scrolled to.
            if (r.equils(&kNever))
                continue;
            page.line(r.x1, r.Y1, r.x2, r.y2, kDim, Surface::Shape::FilledBox);
            y = r.Y1;
        }
    }
    // Only the first highlighted draw scrolls, to the top of the last region that was lit, or to y
    // 0 when nothing was lit. FRONT and BACK return earlier and never scroll here.
    if (!m_scrolled) {
        scrollToY(y);
        m_scrolled = true;
    }

    page.setDrawWidth(width);
    page.setFillStyle(fillStyle);
    page.setFillColor(fillColor);
    page.setDrawMode(mode);
}

void frmView::canvas_MouseMove(double x, double y)
{
    // The position is kept even outside advanced mode, because a click uses the last position from
    // a move, not one of its own.
    m_mouse = QPoint(roundEven(x), roundEven(y));
    if (!m_advanced || !m_sheet)
        return;
    const int16_t r = m_sheet->getRegionFromPoint(m_side, m_mouse.x(), m_mouse.y());
    // The tooltip and cursor change only when the region under the mouse changes; −1 means no
    // region.
    if (r == m_lastRegion)
        return;
    if (r < 0) {
        m_canvas->setToolTip(QString());
        m_canvas->unsetCursor();
    } else {
        m_canvas->setToolTip(m_sheet->getRegionHelp(r));
        Module1::setHandCursor(m_canvas);
    }
    m_lastRegion = r;
}

void frmView::canvas_Click()
{
    if (!m_advanced || !m_sheet)
        return;
    // The region is looked up at the last mouse-move position.
    const int16_t r = m_sheet->getRegionFromPoint(m_side, m_mouse.x(), m_mouse.y());
    if (r >= 0)
        m_sheet->activateRegion(r);
    // What the editor changed shows at once.
    refreshCanvas();
}

int32_t frmView::helpTopic() const
{
    if (const Topic *topic = topicOf(m_viewKey); topic && topic->help != 0)
        return topic->help;
    // The fallbacks are 3100 for the front and 3200 for the back; MOOD on the back gives 3200,
    // while GROWTH always gives 3101.
    return m_side == 1 ? 3200 : 3100;
}

void frmView::showHelp()
{
    modHelp::showHelpTopic(this, helpTopic());
}

void frmView::printWorksheet()
{
    if (!m_sheet)
        return;
    {
        // The print window lives in its own scope, so its done and destruction finish before the
        // canvases come back.
        frmPrint window(this);
        window.qnsw = m_sheet;
        window.exec();
    }
    // Printing drew on printer canvases: the page's own come back, and the
    // regions are drawn again in the page's places so that clicks hit them.
    if (m_sheet) {
        // m_sheet is a QPointer, so it is null here if the worksheet was destroyed during the
        // modal print loop.
        m_sheet->setFrontCanvas(m_frontCanvas);
        m_sheet->setBackCanvas(m_backCanvas);
    }
    refreshCanvas();
}

void frmView::done(int result)
{
    // The place is written only here; the later destructor call finds m_unloaded set.
    unload(true);
    QDialog::done(result);
}

void frmView::unload(bool writePlace)
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    for (DialogButton *b : {&m_close, &m_back, &m_front, &m_print, &m_help})
        b->unregister();
    // The worksheet keeps no canvas of a closed window.
    if (m_sheet) {
        // Only canvases that are still this window's own are cleared, so canvases the worksheet
        // got from elsewhere stay.
        if (m_sheet->FrontCanvas() == m_frontCanvas)
            m_sheet->setFrontCanvas(nullptr);
        if (m_sheet->BackCanvas() == m_backCanvas)
            m_sheet->setBackCanvas(nullptr);
    }
    m_sheet = nullptr;
    if (!writePlace)
        return;
    using namespace SettingsKeys;
    // Each value is written as pixels times 15.
    write(ViewFormOpenLeft, QString::number(pos().x() * 15));
    write(ViewFormOpenTop, QString::number(pos().y() * 15));
    write(ViewFormOpenHeight, QString::number(height() * 15));
    write(ViewFormOpenWidth, QString::number(width() * 15));
}
