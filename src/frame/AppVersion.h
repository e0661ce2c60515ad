#pragma once

// The program's own version, as the build gives it.
struct AppVersion {
    int Major;
    int Minor;
    int Revision;
};

AppVersion programVersion();
