#pragma once

#include <QString>
#include <system_error>

// Why a file could not be made, written or used, in the words a user acts
// on: a full disk (or an exhausted quota) reads "the disk is full", a folder
// where a file belongs "it is not a file"; any other cause is the system's
// own description.
namespace FileFault
{

QString cause(int error);
QString cause(const std::error_code &error);
// "<path> could not be written: <cause>".
QString couldNotBeWritten(const QString &path, int error);
// The cause where something else holds the name a file is to take.
QString inTheWay(const QString &name);

} // namespace FileFault
