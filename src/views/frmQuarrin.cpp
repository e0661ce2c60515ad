#include "frmQuarrin.h"

#include "BlockingWork.h"
#include "Format.h"
#include "Module1Main.h"
#include "Notifier.h"
#include "PictureWindow.h"
#include "WindowPictures.h"
#include "SettingsKeys.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsFinder.h"
#include "clsLibMgr.h"
#include "clsQNSW.h"
#include "frmPrint.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column titles of the company list, after the hidden id.
const char *const kListTitles[] = {"Company", "Quality", "Relative value", "Buy price", "Price", "Price - buy"};

QString figure(const Variant &v, const char *pattern)
{
    if (v.isNull() || v.isEmpty())
        return QStringLiteral("NMF");
    return Vb::format(v, QLatin1String(pattern));
}

} // namespace

frmQuarrin::frmQuarrin(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(Msg::appTitle());
    Module1::setFormIcon(this);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Ticker:"), central));
    m_ticker = new QLineEdit(central);
    m_ticker->setMaxLength(12);
    m_ticker->setPlaceholderText(QStringLiteral("Ticker symbol"));
    bar->addWidget(m_ticker);
    m_retrieve = new QPushButton(QStringLiteral("&Retrieve"), central);
    m_find = new QPushButton(QStringLiteral("&Find..."), central);
    m_find->setToolTip(QStringLiteral("Find a company by ticker, name or industry"));
    m_save = new QPushButton(QStringLiteral("&Save"), central);
    m_save->setEnabled(false);
    bar->addWidget(m_retrieve);
    bar->addWidget(m_find);
    bar->addWidget(m_save);
    bar->addStretch();
    layout->addLayout(bar);

    m_name = new QLabel(QStringLiteral("No company loaded"), central);
    QFont big = m_name->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_name->setFont(big);
    layout->addWidget(m_name);

    // Until the navigation map comes, the worksheet's two sides open from here.
    auto *sides = new QHBoxLayout;
    m_viewFront = new QPushButton(QStringLiteral("View the front of the Corvalis"), central);
    m_viewBack = new QPushButton(QStringLiteral("View the back of the Corvalis"), central);
    for (QPushButton *b : {m_viewFront, m_viewBack}) {
        b->setEnabled(false);
        sides->addWidget(b);
    }
    sides->addStretch();
    layout->addLayout(sides);

    auto *form = new QFormLayout;
    for (const char *caption : {"Ticker", "Current price", "Quality index", "Relative value", "Buy price",
                                "Historical sales growth", "Historical EPS growth", "Estimated EPS growth",
                                "Forecast high price", "Forecast low price"}) {
        auto *value = new QLabel(QString(), central);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QLatin1String(caption) + QLatin1Char(':'), value);
        m_figures.append({QLatin1String(caption), value});
    }
    layout->addLayout(form);

    layout->addWidget(new QLabel(QStringLiteral("Saved companies (double-click to open):"), central));
    m_list = new QTableWidget(0, 7, central);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    m_list->setColumnHidden(0, true);
    QStringList titles{QStringLiteral("Id")};
    for (const char *t : kListTitles)
        titles << QLatin1String(t);
    m_list->setHorizontalHeaderLabels(titles);
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(m_list, 1);
    setCentralWidget(central);

    connect(m_retrieve, &QPushButton::clicked, this, &frmQuarrin::retrieve);
    connect(m_ticker, &QLineEdit::returnPressed, this, &frmQuarrin::retrieve);
    connect(m_find, &QPushButton::clicked, this, &frmQuarrin::findCompany);
    connect(m_save, &QPushButton::clicked, this, &frmQuarrin::save);
    connect(m_viewFront, &QPushButton::clicked, this, [this] { showWorksheet(QStringLiteral("FRONT")); });
    connect(m_viewBack, &QPushButton::clicked, this, [this] { showWorksheet(QStringLiteral("BACK")); });
    QAction *print = menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &frmQuarrin::printWorksheet);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openListRow(row); });
    if (theCompanies) {
        connect(theCompanies, &clsCompanies::companyLoaded, this, &frmQuarrin::companies_companyLoaded);
        connect(theCompanies, &clsCompanies::dbChanged, this, &frmQuarrin::reloadCompanyList);
    }

    if (const auto order = SettingsKeys::number(SettingsKeys::CompaniesSortorder)) {
        m_sortColumn = static_cast<int>(*order);
        if (SettingsKeys::present(SettingsKeys::CompaniesSortorder))
            m_sortDescending = SettingsKeys::flag(SettingsKeys::CompaniesSortacsending);
    }
    if (m_sortColumn < 1 || m_sortColumn > 7)
        m_sortColumn = 2;
    const QScreen *screen = QGuiApplication::primaryScreen();
    setGeometry(placeFromSettings(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768)));
    reloadCompanyList();
    showFigures();
}

frmQuarrin::~frmQuarrin() = default;

QRect frmQuarrin::placeFromSettings(const QRect &available)
{
    using namespace SettingsKeys;
    auto px = [](const Key &k) { return PictureWindow::px(static_cast<int>(number(k).value_or(0.0))); };
    QRect r(px(FormLeft), px(FormTop), px(FormWidth), px(FormHeight));
    // A place saved on another screen, or a size beyond this one, comes back
    // onto the screen at the stored size as far as it fits.
    r.setWidth(std::clamp(r.width(), 320, available.width()));
    r.setHeight(std::clamp(r.height(), 240, available.height()));
    if (!available.contains(r)) {
        r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
        r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    }
    return r;
}

QString frmQuarrin::figureText(const QString &caption) const
{
    for (const auto &f : m_figures)
        if (f.first == caption)
            return f.second->text();
    return QString();
}

void frmQuarrin::retrieve()
{
    const QString ticker = m_ticker->text().trimmed();
    if (ticker.isEmpty() || !theCompanies)
        return;
    const BlockingWork busy;
    theCompanies->loadCompanyFromWebByTicker(ticker);
}

void frmQuarrin::findCompany()
{
    clsFinder::findCompany(
        m_finderUpdated,
        [this](const QString &ticker) {
            m_ticker->setText(ticker);
            retrieve();
        },
        this);
}

void frmQuarrin::save()
{
    const BlockingWork busy;
    if (m_company && theCompanies)
        theCompanies->savecompany(*m_company);
}

void frmQuarrin::companies_companyLoaded(clsCompany *aCompany)
{
    m_company = aCompany;
    m_worksheet = std::make_unique<clsQNSW>();
    m_worksheet->setWritesViewData(true);
    connect(m_worksheet.get(), &clsQNSW::dataChanged, this, &frmQuarrin::showFigures);
    m_worksheet->setCompany(aCompany);
    m_ticker->clear();
    m_save->setEnabled(aCompany != nullptr);
    m_viewFront->setEnabled(aCompany != nullptr);
    m_viewBack->setEnabled(aCompany != nullptr);
    showFigures();
}

void frmQuarrin::showWorksheet(const QString &viewKey)
{
    if (m_company && m_worksheet && theCompanies)
        theCompanies->ShowForm(viewKey, *m_worksheet);
}

void frmQuarrin::printWorksheet()
{
    if (!m_company || !m_worksheet) {
        Msg::box(QStringLiteral("Please load a company first"), MsgButtons::Ok);
        return;
    }
    frmPrint window(this);
    window.qnsw = m_worksheet.get();
    window.exec();
}

void frmQuarrin::showFigures()
{
    auto set = [this](const QString &caption, const QString &text) {
        for (auto &f : m_figures)
            if (f.first == caption)
                f.second->setText(text);
    };
    if (!m_company || !m_worksheet) {
        for (auto &f : m_figures)
            f.second->clear();
        return;
    }
    const clsQNSW &w = *m_worksheet;
    m_name->setText(m_company->name());
    set(QStringLiteral("Ticker"), m_company->Ticker());
    set(QStringLiteral("Current price"), figure(m_company->CurrentPrice(), "#,##0.00"));
    set(QStringLiteral("Quality index"), Vb::format(m_company->QualityIndex(), QStringLiteral("#0.0")));
    // Relative value is held in percent already.
    set(QStringLiteral("Relative value"), figure(w.relativeValue, "##0") + QLatin1Char('%'));
    set(QStringLiteral("Buy price"), figure(m_company->buyPrice(), "#,##0.00"));
    set(QStringLiteral("Historical sales growth"), figure(w.getActualHistGrowth(1), "##0.0") + QLatin1Char('%'));
    set(QStringLiteral("Historical EPS growth"), figure(w.getActualHistGrowth(2), "##0.0") + QLatin1Char('%'));
    set(QStringLiteral("Estimated EPS growth"),
        figure(m_company->estimateEPSGrowthRate(), "##0.0") + QLatin1Char('%'));
    set(QStringLiteral("Forecast high price"), Vb::format(w.forecastHighPrice, QStringLiteral("#,##0.00")));
    set(QStringLiteral("Forecast low price"), Vb::format(w.forecastLowPrice, QStringLiteral("#,##0.00")));
}

void frmQuarrin::reloadCompanyList()
{
    m_list->setSortingEnabled(false);
    m_list->setRowCount(0);
    if (!theLibMgr)
        return;
    QSqlQuery q(theLibMgr->theDatabase());
    // The threshold is part of the statement's fixed text, never a locale-formatted number.
    if (!q.exec(QStringLiteral("Select companyId, name,QualityIndex,HVR,BuyPrice,ciPECurrentPrice,"
                               "IIF(QualityIndex > 3.3,(ciPECurrentPrice - buyPrice), 1000) From company")))
        return;
    while (q.next()) {
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem;
            const QVariant v = q.value(c);
            if (c == 1)
                item->setData(Qt::DisplayRole, v.toString());
            else if (c == 0)
                item->setData(Qt::DisplayRole, v.toInt());
            else if (!v.isNull())
                item->setData(Qt::DisplayRole, QString());
            if (c >= 2 && !v.isNull()) {
                item->setData(Qt::UserRole, v.toDouble());
                item->setText(c == 2   ? Vb::format(v.toDouble(), QStringLiteral("#0.0"))
                              : c == 3 ? Vb::format(v.toDouble(), QStringLiteral("##0")) + QLatin1Char('%')
                                       : Vb::format(v.toDouble(), QStringLiteral("#,##0.00")));
            }
            m_list->setItem(row, c, item);
        }
    }
    // Sorting stays on, so that a click on a column title re-sorts and the
    // header keeps the order that is written back when the window closes.
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(m_sortColumn - 1, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmQuarrin::openListRow(int row)
{
    const BlockingWork busy;
    if (const QTableWidgetItem *id = m_list->item(row, 0); id && theCompanies)
        theCompanies->loadCompanyFromDBById(id->data(Qt::DisplayRole).toInt());
}

void frmQuarrin::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        const int column = m_list->horizontalHeader()->sortIndicatorSection();
        SettingsKeys::write(SettingsKeys::CompaniesSortorder, QString::number(column >= 0 ? column + 1 : m_sortColumn));
        SettingsKeys::write(SettingsKeys::CompaniesSortacsending,
                            m_list->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder
                                ? QStringLiteral("True")
                                : QStringLiteral("False"));
        if (!isMinimized()) {
            const QRect g = geometry();
            SettingsKeys::write(SettingsKeys::FormHeight, QString::number(g.height() * 15));
            SettingsKeys::write(SettingsKeys::FormWidth, QString::number(g.width() * 15));
            SettingsKeys::write(SettingsKeys::FormTop, QString::number(g.top() * 15));
            SettingsKeys::write(SettingsKeys::FormLeft, QString::number(g.left() * 15));
        }
        m_worksheet.reset();
        Module1::releaseGlobals();
    }
    event->accept();
}
