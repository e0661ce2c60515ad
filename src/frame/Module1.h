#pragma once

#include "Variant.h"

#include <QString>
#include <optional>

class IWebStatus;

namespace Module1
{

// True when the path names a file whose length can be read (an empty file
// counts); false for a folder, a missing file or an unreachable path.
bool fileExists(const QString &path);

struct PathParts {
    QString folder; // up to and including the last separator
    QString file;   // the rest
};
// Splits at the last "\" or "/" (our paths use "/"); a path without either is
// all file.
PathParts splitPath(const QString &path);

// A worksheet figure as a single: 0 for Empty, Null and the text "NMF" (exact
// case), else the number ("." decimals). nullopt for anything else ("nmf",
// "abc", a number beyond single range): the caller decides what a figure that
// cannot be read means, the value is never guessed.
std::optional<float> getNumberOrZero(const Variant &value);

// The competitive bond rate in percent: the user's own rate when
// [Global] UserEnteredCompBondRate is exactly "True"; else, once the data
// service was reached in this run, the status file's rate; else the stored
// [Global] CompBondRate (5.4 when absent). nullopt when the user's rate is no
// number, or when the service was reached but its status file is not loaded
// (no download is started for it: this runs in every recalculation).
std::optional<float> getCompBondRate();

// The web data service manager that getCompBondRate asks (not owned); none
// means offline.
void setWebStatus(IWebStatus *status);
IWebStatus *webStatus();

} // namespace Module1
