#include "HelpWindow.h"

#include "modHelp.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{

QPointer<HelpWindow> g_window;

const QString Caption = QStringLiteral("Quarrin Help");

} // namespace

HelpWindow *HelpWindow::showFor(QWidget *owner)
{
    if (!g_window) {
        g_window = new HelpWindow(owner);
    } else if (g_window->parentWidget() != owner) {
        // A window of a modal owner must belong to it, or the modal state locks it out.
        const QRect place = g_window->geometry();
        g_window->setParent(owner, Qt::Window);
        g_window->setGeometry(place);
    }
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return g_window;
}

HelpWindow *HelpWindow::current()
{
    return g_window;
}

HelpWindow::HelpWindow(QWidget *owner)
    : QWidget(owner, Qt::Window), m_browser(new QTextBrowser(this)), m_back(new QPushButton(tr("&Back"), this))
{
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Help left open must not keep the program running once its main window has gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete this; });

    auto *contents = new QPushButton(tr("&Contents"), this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(m_back);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser);

    // The help pages are paper whatever the desktop's colours: their style
    // sheet fixes their ink on white, and the browser's own marks, the
    // keyboard's frame round a link among them, are drawn in that ink.
    QPalette paper = m_browser->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, QColor(0x1a, 0x1a, 0x1a));
    m_browser->setPalette(paper);
    m_browser->setOpenLinks(false);
    m_back->setEnabled(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(contents, &QPushButton::clicked, this, [this] { showPage(modHelp::contentsPage()); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = pageTitle();
        setWindowTitle(title.isEmpty() ? Caption : Caption + QStringLiteral(" - ") + title);
    });
    // Escape closes it, as it does every other window of the program.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(600, 480);
}

void HelpWindow::showPage(const QUrl &page)
{
    m_browser->setSource(page);
}

QUrl HelpWindow::source() const
{
    return m_browser->source();
}

QString HelpWindow::pageTitle() const
{
    return m_browser->documentTitle();
}

void HelpWindow::follow(const QUrl &link)
{
    // Only the help's own pages open here; nothing is fetched from elsewhere.
    const QUrl target = m_browser->source().resolved(link);
    if (target.scheme() == QLatin1String("qrc") &&
        target.path().startsWith(modHelp::getHelpFilePath().mid(1) + QLatin1Char('/')))
        showPage(target);
}
