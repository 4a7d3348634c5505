#ifndef TCL_FILE_H
#define TCL_FILE_H

// Reading a file's text into a list value and writing one back, as the host does.

#include <string>

#include <boost/filesystem/path.hpp>

#include <tcl/object.h>

namespace tcl {

// The whole text of the file as a value; raises std::runtime_error naming the
// file when it cannot be read.
CObject ReadFile(const boost::filesystem::path& file);
// Writes the value's text to the file through a temporary file beside it,
// renamed into place; raises std::runtime_error naming the file on failure and
// leaves any existing file untouched.
void WriteFile(const boost::filesystem::path& file, const CObject& value);

}  // namespace tcl

#endif
