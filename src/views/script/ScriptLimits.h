#pragma once

#include <QtGlobal>

// What stops a runaway script: all three are errors of the script, not of the
// program.
struct ScriptLimits {
    // Nesting of calls, blocks and expressions while running.
    int depth = 1000;
    // Statements, calls and loop turns, plus one for every 1024 characters of
    // text made or searched, between two resets of the engine.
    qint64 steps = 1000000;
    // The longest text a script may make.
    qsizetype textLength = 1 << 20;
};
