// The main window's list of saved companies.
#include "frmQuarrin.h"

#include "CellPictureDelegate.h"
#include "Globals.h"
#include "Notifier.h"
#include "PictureWindow.h"
#include "SettingsKeys.h"
#include "clsCompanies.h"
#include "clsLibMgr.h"
#include "clsListHandler.h"

#include <QHeaderView>
#include <QSqlError>
#include <QTableWidget>
#include <cmath>

namespace
{

// The library's companies with their stored study results; the last column
// orders by price above the buy price, the poorly rated last. The threshold
// is written with a point whatever the user's locale.
const QString kCompanyQuery =
    QStringLiteral("Select companyId, name,QualityIndex,HVR,BuyPrice,ciPECurrentPrice,"
                   "IIF(QualityIndex > 3.3,(ciPECurrentPrice - buyPrice), 1000) From company");

// MSFlexGrid's row height.
constexpr int kRowTwips = 240;

struct Column {
    int16_t column;
    int16_t width;
    const char *heading;
};

// In the order they are set.
constexpr Column kColumns[] = {
    {0, 0, "CompanyId"},    {1, 2200, "Name"}, {2, 0, "Q"},   {3, 0, "M"},   {4, 0, "B"},
    {5, 0, "CurrentPrice"}, {7, 200, "Q"},     {8, 210, "M"}, {9, 200, "B"}, {6, 0, "B"},
};

} // namespace

void frmQuarrin::setupCompanyList()
{
    m_redBox = PictureWindow::picture(QStringLiteral("redbox.gif"));
    m_yellowBox = PictureWindow::picture(QStringLiteral("yellowbox.gif"));
    m_greenBox = PictureWindow::picture(QStringLiteral("greenbox.gif"));
    m_blueArrow = PictureWindow::picture(QStringLiteral("bluearrow.gif"));
    m_redArrow = PictureWindow::picture(QStringLiteral("redarrow.gif"));

    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setWordWrap(false);
    m_grid->setShowGrid(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(PictureWindow::px(kRowTwips));
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setFixedHeight(PictureWindow::px(kRowTwips));
    m_grid->setItemDelegate(new CellPictureDelegate(m_grid));

    m_lstctrl = std::make_unique<clsListHandler>();
    connect(m_lstctrl.get(), &clsListHandler::rowAdded, this, &frmQuarrin::lstctrl_rowAdded);
    m_lstctrl->setHasAHeading(true);
    m_lstctrl->Register(theLibMgr ? theLibMgr->theDatabase() : QSqlDatabase(), m_grid);
    for (const Column &c : kColumns)
        m_lstctrl->SetCol(c.column, c.width, QLatin1String(c.heading));
    // The icons keep to their columns; the name takes what the panel leaves them.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    loadSortDefaults();
    // Without a library (a window made on its own) there is nothing to list.
    if (theLibMgr) {
        m_lstctrl->setSql(kCompanyQuery);
        reportListFailure();
    }
    stripeGrid();

    connect(m_grid, &QTableWidget::cellClicked, this, &frmQuarrin::gridCompanies_Click);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmQuarrin::gridCompanies_HeadingClick);
    connect(m_grid, &QTableWidget::itemSelectionChanged, m_lstctrl.get(), &clsListHandler::SelChange);
}

void frmQuarrin::loadSortDefaults()
{
    // Only a stored column of the query's seven counts; no number, or another
    // one, sorts by the row's default (the name), ascending.
    SettingsKeys::Key stored = SettingsKeys::CompaniesSortorder;
    stored.fallback.reset();
    const auto order = SettingsKeys::number(stored);
    if (order && *order >= 1 && *order <= 7 && *order == std::floor(*order))
        m_lstctrl->setSortDefaults(static_cast<int16_t>(*order),
                                   SettingsKeys::flag(SettingsKeys::CompaniesSortacsending));
    else
        m_lstctrl->setSortDefaults(static_cast<int16_t>(*SettingsKeys::CompaniesSortorder.fallback), false);
}

void frmQuarrin::lstctrl_rowAdded(int32_t index)
{
    auto number = [this, index](int column) {
        bool ok = false;
        const double v = m_lstctrl->cellValue(index, column).toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0.0;
    };
    const double q = number(2), m = number(3), b = number(4), p = number(5);
    const QString rating = Globals::getRatingLetter(static_cast<float>(q));
    const QVariant &quality = rating == QLatin1String("G")   ? m_greenBox
                              : rating == QLatin1String("Y") ? m_yellowBox
                                                             : m_redBox;
    const QVariant &value = m > 110 ? m_redArrow : m >= 90 ? m_greenBox : m_blueArrow;
    // A company without a stored price has no price to stand below its buy price.
    const bool priced = m_lstctrl->cellValue(index, 5).isValid() && !m_lstctrl->cellValue(index, 5).isNull();
    const QVariant &price = rating == QLatin1String("R") || !priced || b < p ? m_redBox : m_greenBox;
    const std::pair<int, const QVariant *> icons[] = {{7, &quality}, {8, &value}, {9, &price}};
    for (const auto &[column, picture] : icons)
        if (QTableWidgetItem *cell = m_grid->item(index, column))
            cell->setData(Qt::DecorationRole, *picture);
}

void frmQuarrin::stripeGrid()
{
    // Counted with the heading as row 0: the first company on the light
    // stripe, the next on the button face, and so on.
    QPalette stripes = m_grid->palette();
    stripes.setColor(QPalette::Base, palette().color(QPalette::Midlight));
    stripes.setColor(QPalette::AlternateBase, palette().color(QPalette::Button));
    m_grid->setPalette(stripes);
    m_grid->setAlternatingRowColors(true);
}

void frmQuarrin::sizeGrid()
{
    const int panelWidth = m_companyPanel->width();
    const int panelHeight = m_companyPanel->height();
    const int rows = m_grid->rowCount() + 1;
    const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
    if (rows > 1 && panelHeight <= rowHeight * rows) {
        m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_grid->setGeometry(0, 0, panelWidth, panelHeight);
        return;
    }
    // Shrunk to its rows, so that the panel's tiles show below it.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = m_grid->frameWidth() * 2;
    m_grid->setGeometry(
        0, 0, panelWidth,
        std::min(panelHeight, frame + m_grid->horizontalHeader()->height() + m_grid->rowCount() * rowHeight + 1));
}

void frmQuarrin::reloadCompanyList()
{
    if (!m_lstctrl || m_lstctrl->sql().isEmpty())
        return;
    m_grid->hide();
    m_lstctrl->LoadGrid();
    sizeGrid();
    stripeGrid();
    m_grid->setVisible(m_advanced);
    reportListFailure();
}

void frmQuarrin::gridCompanies_Click(int row, int)
{
    if (m_grid->rowCount() < 1)
        return;
    m_grid->setCurrentCell(row, 0);
    openCompanyOfRow(row);
}

void frmQuarrin::openCompanyOfRow(int row)
{
    bool ok = false;
    const int id = m_lstctrl->cellValue(row, 0).toInt(&ok);
    if (ok && m_companies)
        m_companies->loadCompanyFromDBById(id);
}

void frmQuarrin::gridCompanies_HeadingClick(int column)
{
    if (m_grid->rowCount() < 1 || m_lstctrl->sql().isEmpty())
        return;
    // The name and the three icons sort by the figure behind them.
    static const QHash<int, int16_t> sortColumns = {{1, 2}, {7, 3}, {8, 4}, {9, 7}};
    m_grid->hide();
    if (sortColumns.contains(column))
        m_lstctrl->setSortOrder(sortColumns.value(column));
    m_lstctrl->LoadGrid();
    stripeGrid();
    m_grid->setVisible(m_advanced);
    reportListFailure();
}

void frmQuarrin::reportListFailure()
{
    // Each load starts without an error; what the library refused is told once.
    const QSqlError error = m_lstctrl->lastError();
    if (error.isValid())
        Msg::box(QStringLiteral("The saved companies could not be listed: ") + error.text(), MsgButtons::Ok,
                 MsgIcon::Exclamation);
}
