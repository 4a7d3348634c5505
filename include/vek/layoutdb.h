#ifndef VEK_LAYOUTDB_H
#define VEK_LAYOUTDB_H

// Every exported header of the layout database library (scripts/gen-umbrella writes this file).

#include <cpp/convert.h>
#include <cpp/curves.h>
#include <cpp/geometry.h>
#include <cpp/textedit.h>
#include <tcl/file.h>
#include <tcl/object.h>

#endif
