/*
 * Turns an errno value or a std::error_code into the closing phrase of a user's sentence: a full
 * disk or quota and a folder get fixed wording, other system errors the strerror text, and codes
 * of any other category their own message.
 */
#include "FileFault.h"

#include <QDir>
#include <cerrno>
#include <cstring>

namespace FileFault
{

QString cause(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EISDIR:
        return QStringLiteral("it is not a file");
    default: {
        // The system's sentence, read as the end of ours.
        QString text = QString::fromLocal8Bit(std::strerror(error));
        // Only the first letter is lowered, and only when the second is lower case, so "No space"
        // becomes "no space" while "I/O error" keeps its capital.
        if (text.size() > 1 && text.at(1).isLower())
            text[0] = text.at(0).toLower();
        return text;
    }
    }
}

QString cause(const std::error_code &error)
{
    return error.category() == std::generic_category() || error.category() == std::system_category()
               ? cause(error.value())
               : QString::fromStdString(error.message());
}

QString couldNotBeWritten(const QString &path, int error)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" could not be written: ") + cause(error);
}

QString inTheWay(const QString &name)
{
    return name + QStringLiteral(" is in the way");
}

} // namespace FileFault
