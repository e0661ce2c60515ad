#pragma once

#include <QString>

// Settings access. Without a file the settings file qn.ini of the data folder
// is meant; a relative file name is taken inside the data folder.
namespace APIDeclares
{

QString settingsFile();
QString resolveFile(const QString &file);

// "Empty" for a missing key, section or file; at most 126 characters.
QString readSetting(const QString &section, const QString &key, const QString &file = QString());
// False when the value was refused (line breaks) or the file not written.
bool writeSetting(const QString &section, const QString &key, const QString &value, const QString &file = QString());
bool deleteSetting(const QString &section, const QString &key, const QString &file = QString());
bool deleteSettingsSection(const QString &section, const QString &file = QString());

} // namespace APIDeclares
