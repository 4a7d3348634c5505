#ifndef TCL_FILE_H
#define TCL_FILE_H

// Reading a file's text into a list value and writing one back, as the host does.
// A list's text is written as it is made, never held whole.

#include <string>

#include <boost/filesystem/path.hpp>

#include <tcl/object.h>

namespace tcl {

// The whole text of the file as a value; raises std::runtime_error naming the
// file when it cannot be read.
CObject ReadFile(const boost::filesystem::path& file);
// Writes the value's text to the file through a temporary file beside it,
// renamed into place, then syncs the directory; raises std::runtime_error
// "Cannot write file FILE: reason" on failure. A failure before the rename
// leaves any existing file untouched. A symbolic link stays: the file that the
// chain of links names is replaced. A device or pipe is written in place.
void WriteFile(const boost::filesystem::path& file, const CObject& value);
// The same for a text already written out.
void WriteFile(const boost::filesystem::path& file, const std::string& text);
// Writes the value's text to an open descriptor, made in pieces as they go
// out (a large list's text is never held whole); 0, or the number of the
// first error, after which nothing more is written.
int WriteDescriptor(int fd, const CObject& value);

}  // namespace tcl

#endif
