// The main window's list of saved companies.
#include "frmQuarrin.h"

#include "CellPictureDelegate.h"
#include "CompanyIcons.h"
#include "Notifier.h"
#include "PictureWindow.h"
#include "SettingsKeys.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsLibMgr.h"
#include "clsListHandler.h"

#include <QHeaderView>
#include <QSqlError>
#include <QTableView>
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
    m_icons = std::make_unique<CompanyIcons>();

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
    CompanyListModel *rows = m_lstctrl->model();
    rows->setColumnCount(10);
    // Of 10,000 companies the list shows a few dozen at a time.
    rows->setReadOnDemand(true);
    // The three icons, from the figures the row carries.
    rows->setLook([icons = m_icons.get()](const CompanyListModel &list, int row, int column, int role) -> QVariant {
        if (role != Qt::DecorationRole || column < 7)
            return QVariant();
        const double q = list.number(row, 2);
        switch (column) {
        case 7:
            return icons->picture(CompanyIcons::quality(q));
        case 8:
            return icons->picture(CompanyIcons::value(list.number(row, 3)));
        case 9:
            return icons->picture(CompanyIcons::price(
                q, list.number(row, 4), list.isEmpty(row, 5) ? std::nullopt : std::optional(list.number(row, 5))));
        default:
            return QVariant();
        }
    });
    // The name and the three icons sort by the figure behind them.
    for (const auto &[column, key] : {std::pair{1, 2}, {7, 3}, {8, 4}, {9, 7}})
        rows->setSortKey(column, key);
    m_lstctrl->setHasAHeading(true);
    m_lstctrl->Register(theLibMgr ? theLibMgr->theDatabase() : QSqlDatabase(), m_grid);
    for (const Column &c : kColumns)
        m_lstctrl->SetCol(c.column, c.width, QLatin1String(c.heading));
    // An icon column is never narrower than its picture with a pixel either
    // side, so the last one is not cut at the list's edge.
    const int iconWidth = m_icons->picture(QStringLiteral("greenbox.gif")).width() + 2;
    for (int column : {7, 8, 9}) {
        m_iconColumnWidth[column - 7] = std::max(m_grid->columnWidth(column), iconWidth);
        m_grid->setColumnWidth(column, m_iconColumnWidth[column - 7]);
    }
    // The icons keep to their columns; the name takes what the panel leaves them.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    loadSortDefaults();
    // Without a library (a window made on its own) there is nothing to list.
    if (theLibMgr) {
        m_lstctrl->setSql(kCompanyQuery);
        reportListFailure();
    }
    fitSortedIconColumn();
    stripeGrid();

    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex &index) { gridCompanies_Click(index.row(), index.column()); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmQuarrin::gridCompanies_HeadingClick);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, m_lstctrl.get(),
            &clsListHandler::SelChange);
    // The highlight is the current row, whatever made a row current (the
    // focus coming to the list by the keyboard): Space opens the row it shows.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        QItemSelectionModel *selection = m_grid->selectionModel();
        if (!current.isValid())
            selection->clearSelection();
        else if (!selection->isRowSelected(current.row(), QModelIndex()))
            m_lstctrl->SelectOneEntireRow();
    });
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

void frmQuarrin::stripeGrid()
{
    // Counted with the heading as row 0: the first company on the light
    // stripe, the next on the button face, and so on; both shades of the
    // button face carry the button's text colour.
    QPalette stripes = m_grid->palette();
    stripes.setColor(QPalette::Base, palette().color(QPalette::Midlight));
    stripes.setColor(QPalette::AlternateBase, palette().color(QPalette::Button));
    stripes.setColor(QPalette::Text, palette().color(QPalette::ButtonText));
    m_grid->setPalette(stripes);
    m_grid->setAlternatingRowColors(true);
}

void frmQuarrin::fitSortedIconColumn()
{
    // An icon column is as narrow as its picture, too narrow for its letter
    // beside the sort mark: the sorted one takes the room for both from the name.
    QHeaderView *heading = m_grid->horizontalHeader();
    for (int column : {7, 8, 9}) {
        int width = m_iconColumnWidth[column - 7];
        if (heading->isSortIndicatorShown() && heading->sortIndicatorSection() == column)
            width = std::max(width, heading->sectionSizeHint(column));
        m_grid->setColumnWidth(column, width);
    }
}

void frmQuarrin::sizeGrid()
{
    const int panelWidth = m_companyPanel->width();
    const int panelHeight = m_companyPanel->height();
    const int rows = m_grid->model()->rowCount() + 1;
    const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
    if (rows > 1 && panelHeight <= rowHeight * rows) {
        m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_grid->setGeometry(0, 0, panelWidth, panelHeight);
        return;
    }
    // Shrunk to its rows, so that the panel's tiles show below it.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = m_grid->frameWidth() * 2;
    m_grid->setGeometry(0, 0, panelWidth,
                        std::min(panelHeight, frame + m_grid->horizontalHeader()->height() +
                                                  m_grid->model()->rowCount() * rowHeight + 1));
}

void frmQuarrin::reloadCompanyList()
{
    if (!m_lstctrl || m_lstctrl->sql().isEmpty())
        return;
    m_grid->hide();
    m_lstctrl->LoadGrid();
    fitSortedIconColumn();
    sizeGrid();
    stripeGrid();
    m_grid->setVisible(m_advanced);
    showLoadedCompanyRow();
    reportListFailure();
}

void frmQuarrin::showLoadedCompanyRow()
{
    if (!m_lstctrl || !m_grid)
        return;
    const CompanyListModel *rows = m_lstctrl->model();
    const qint64 id = m_company && m_companies ? m_companies->getCompanyIDFromTicker(m_company->Ticker()) : -1;
    int row = -1;
    for (int r = 0; id > 0 && r < rows->rowCount() && row < 0; ++r)
        if (rows->value(r, 0).toLongLong() == id)
            row = r;
    // A company the list does not hold leaves the list's row as it is.
    if (row < 0 || (m_grid->currentIndex().row() == row && m_grid->selectionModel()->isRowSelected(row, QModelIndex())))
        return;
    m_grid->setCurrentIndex(rows->index(row, 1));
    m_grid->scrollTo(rows->index(row, 1));
}

void frmQuarrin::gridCompanies_Click(int row, int)
{
    if (m_grid->model()->rowCount() < 1)
        return;
    m_grid->setCurrentIndex(m_grid->model()->index(row, 0));
    openCompanyOfRow(row);
}

void frmQuarrin::openCompanyOfRow(int row)
{
    bool ok = false;
    const qlonglong id = m_lstctrl->cellValue(row, 0).toLongLong(&ok);
    if (ok && m_companies)
        m_companies->loadCompanyFromDBById(id);
}

void frmQuarrin::gridCompanies_HeadingClick(int column)
{
    if (m_grid->model()->rowCount() < 1 || m_lstctrl->sql().isEmpty())
        return;
    m_grid->hide();
    // The name and the three icons sort by the figure behind them.
    if (const int key = m_lstctrl->model()->sortKey(column); key > 0)
        m_lstctrl->setSortOrder(static_cast<int16_t>(key));
    m_lstctrl->LoadGrid();
    fitSortedIconColumn();
    stripeGrid();
    m_grid->setVisible(m_advanced);
    showLoadedCompanyRow();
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
