#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;

// One print job, on paper or into a PDF file.
namespace PrintJob
{

struct Outcome {
    bool printed = false;
    // Why a PDF file could not be written ("<path> could not be written: the
    // disk is full"); empty when it was, or when the fault lay elsewhere.
    QString fileProblem;
};

// The job drawn by `draw` on the printer as it stands; not printed when the
// job could not be made or `draw` says it failed. A PDF file is drawn by a
// writer of the job's own and put in place only when whole: a reader never
// sees half a file, a link at the name is replaced, not written through, and
// a file that cannot be written is left as it was and named with the cause.
Outcome run(QPrinter &printer, const std::function<bool(QPagedPaintDevice &)> &draw);

} // namespace PrintJob
