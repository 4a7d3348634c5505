#ifndef VEK_LAYOUTDB_H
#define VEK_LAYOUTDB_H

// Every exported header of the layout database library.

#include <cpp/convert.h>
#include <cpp/curves.h>
#include <cpp/geometry.h>
#include <tcl/object.h>
#include <tcl/file.h>

#endif
