/*
 * Reads, writes and deletes INI-style settings through PrivateProfileString. Each call first maps
 * its file argument to a path: an empty name means qn.ini in the data folder, an absolute path is
 * used as given, and any other name is taken inside the data folder.
 */
#include "APIDeclares.h"

#include "AppPaths.h"
#include "PrivateProfileString.h"

#include <QDir>

namespace APIDeclares
{

QString settingsFile()
{
    return AppPaths::file(QStringLiteral("qn.ini"));
}

QString resolveFile(const QString &file)
{
    // For example, "" becomes <data folder>/qn.ini and "foo.ini" becomes <data folder>/foo.ini.
    if (file.isEmpty())
        return settingsFile();
    if (QDir::isAbsolutePath(file))
        return file;
    return AppPaths::file(file);
}

QString readSetting(const QString &section, const QString &key, const QString &file)
{
    return PrivateProfileString::readProfileString(section, key, resolveFile(file));
}

bool writeSetting(const QString &section, const QString &key, const QString &value, const QString &file)
{
    return PrivateProfileString::writeProfileString(section, key, value, resolveFile(file));
}

bool deleteSetting(const QString &section, const QString &key, const QString &file)
{
    return PrivateProfileString::deleteProfileKey(section, key, resolveFile(file));
}

bool deleteSettingsSection(const QString &section, const QString &file)
{
    return PrivateProfileString::deleteProfileSection(section, resolveFile(file));
}

} // namespace APIDeclares
