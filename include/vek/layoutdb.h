#ifndef VEK_LAYOUTDB_H
#define VEK_LAYOUTDB_H

// Every exported header of the layout database library.

#include <cpp/convert.h>
#include <cpp/files.h>
#include <cpp/textedit.h>
#include <cpp/geometry.h>
#include <cpp/path.h>
#include <tcl/object.h>
#include <tcl/file.h>

#endif
