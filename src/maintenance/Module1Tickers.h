#pragma once

class Service;

namespace Module1
{

// The ticker-list job's body: every ticker of export.csv in the data folder,
// in file order, is updated when the library holds it, else retrieved,
// computed and added. A ticker that fails is named in a message and the job
// goes on; a cancel request stops it before the next line.
//
// A line ends with CR LF, CR or LF; its ticker is the text before its first
// TAB, or the whole line without blanks around it when it has no TAB. Empty
// lines are passed over. A ticker is looked up and fetched without blanks
// around it; a text that cannot be a ticker is not added, and never sent.
void updateTickersFromFile(Service &job);

} // namespace Module1
