#pragma once

#include <functional>

class QPrinter;

// One print job, on paper or into a PDF file.
namespace PrintJob
{

// The job drawn by `draw` on the printer as it stands; false when the job
// could not be made or `draw` says it failed. A PDF file is written beside its
// name and put in its place only when whole: a reader never sees half a file,
// and a link at the name is replaced, not written through.
bool run(QPrinter &printer, const std::function<bool(QPrinter &)> &draw);

} // namespace PrintJob
