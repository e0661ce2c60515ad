#pragma once

#include <QString>

// Reader and writer of the initialization-file format (sections in square
// brackets, key=value lines). Names match without regard to letter case;
// a missing file, section or key reads as "Empty"; at most 126 characters of
// a value are returned. Writes keep every other line byte for byte (UTF-8 and
// single-byte lines alike, each with its own line end) and replace the file
// atomically; a file that is there but cannot be read is never replaced. A
// section, key or value holding CR, LF or NUL is refused, so that a value
// from outside can never add lines of its own.
namespace PrivateProfileString
{

inline constexpr int kMaxValueLength = 126;

QString readProfileString(const QString &section, const QString &key, const QString &file);
QString readProfileRaw(const QString &section, const QString &key, const QString &file);
// False when refused or when the file could not be written.
bool writeProfileString(const QString &section, const QString &key, const QString &value, const QString &file);
bool deleteProfileKey(const QString &section, const QString &key, const QString &file);
bool deleteProfileSection(const QString &section, const QString &file);

} // namespace PrivateProfileString
