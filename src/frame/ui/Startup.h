#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// The start-up procedures that need nothing beyond this library: the version
// check, the update prompt and the updater's start.
namespace Module1
{

inline constexpr int kSplashMilliseconds = 2500;

// True when [Updates] WebVersion names a version newer than this program's.
bool isNewerVersionAvailable();
// The yes/no prompt; True when the user chose Yes.
bool askToUpdate();
// Starts the updater in the data folder without a shell and without waiting;
// 0 when it started, else an error number (53: file not found).
int16_t launchUpdater();
QString updaterPath();

} // namespace Module1
