#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

class QWidget;

// Context help: every help button and help region opens a numbered topic.
namespace modHelp
{

// Where the program finds its help: the pages it carries under the help file's name.
QString getHelpFilePath();
QUrl contentsPage();
// The page of a topic, or the contents page for a topic that has none.
QUrl topicPage(int32_t topicId);
// Opens the help window at the topic, owned by the window given (none for the
// desktop), so that it stays usable beside a modal owner. Reports nothing.
void showHelpTopic(QWidget *ownerWindow, int32_t topicId);

} // namespace modHelp
