#pragma once
// A recorded document written as a PDF file, one PDF page per page, paper the
// document's size, drawing from the paper's corner.

#include "platform/report/DisplayList.h"

#include <QString>

namespace report {

// False when the file cannot be written. Throws data::Error, before anything
// is opened, when the path names a file of the database in use.
bool writePdf(const Document& doc, const QString& path);

}  // namespace report
