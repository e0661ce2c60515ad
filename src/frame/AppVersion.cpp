/*
 * Builds the program's version from the three QUARRIN_VERSION numbers that the build defines.
 */
#include "AppVersion.h"

AppVersion programVersion()
{
    return {QUARRIN_VERSION_MAJOR, QUARRIN_VERSION_MINOR, QUARRIN_VERSION_PATCH};
}
