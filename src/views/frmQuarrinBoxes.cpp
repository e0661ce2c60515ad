// The main window's ticker and name boxes, the name completion and the keys
// the window sees first.
#include "frmQuarrin.h"

#include "ClockTimer.h"
#include "NameCompletion.h"
#include "Notifier.h"
#include "WaitCursor.h"

#include <QKeyEvent>
#include <QLineEdit>

void frmQuarrin::txtTicker_Change()
{
    const QString text = m_ticker->text();
    const QString trimmed = text.trimmed();
    // The change the trimming raises comes back here and does the rest.
    if (trimmed != text) {
        m_ticker->setText(trimmed);
        return;
    }
    setRetrieveRegionEnabled(!trimmed.isEmpty());
}

void frmQuarrin::txtCompanyName_Change()
{
    m_timer->stop();
    if (m_companyName->text().isEmpty())
        return;
    m_ticker->clear();
    m_timer->start();
}

void frmQuarrin::completeCompanyName()
{
    const WaitCursor wait;
    const QString typed = m_companyName->text();
    if (const auto match = m_completion ? m_completion->complete(typed) : std::nullopt) {
        m_companyName->setText(match->name);
        // The completed part is selected, so that typing on replaces it.
        m_companyName->setSelection(static_cast<int>(typed.size()),
                                    static_cast<int>(match->name.size() - typed.size()));
        m_ticker->setText(match->ticker);
    }
    m_timer->stop();
}

bool frmQuarrin::keyPreview(const QKeyEvent *event, bool enterRetrieves)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    m_keys = (m_keys + text.toLower()).right(7);
    if (m_keys == QLatin1String("update$"))
        startTickerUpdate();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !enterRetrieves || !m_retrieveEnabled)
        return false;
    retrieveCompany();
    return true;
}

void frmQuarrin::startTickerUpdate()
{
    if (!tickerUpdateHook()) {
        Msg::box(QStringLiteral("The update of the companies listed in export.csv is not available yet."),
                 MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    tickerUpdateHook()(this);
}
