/*
 * Builds help page URLs under the resource path and opens them in the help window, owned by the
 * top-level window of the widget passed in.
 */
#include "modHelp.h"

#include "HelpWindow.h"

#include <QFile>

namespace modHelp
{

QString getHelpFilePath()
{
    return QStringLiteral(":/Quarrin.chm");
}

QUrl contentsPage()
{
    return QUrl(QStringLiteral("qrc") + getHelpFilePath() + QStringLiteral("/index.html"));
}

QUrl topicPage(int32_t topicId)
{
    const QString page = getHelpFilePath() + QStringLiteral("/%1.html").arg(topicId);
    // A topic without its own page falls back to the contents page instead of opening an empty
    // URL.
    return QFile::exists(page) ? QUrl(QStringLiteral("qrc") + page) : contentsPage();
}

void showHelpTopic(QWidget *ownerWindow, int32_t topicId)
{
    HelpWindow::showFor(ownerWindow ? ownerWindow->window() : nullptr)->showPage(topicPage(topicId));
}

} // namespace modHelp
