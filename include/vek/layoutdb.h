#ifndef VEK_LAYOUTDB_H
#define VEK_LAYOUTDB_H

// Every exported header of the layout database library (scripts/gen-umbrella writes this file).

#include <cpp/color.h>
#include <cpp/convert.h>
#include <cpp/curves.h>
#include <cpp/debugstream.h>
#include <cpp/filebuffer.h>
#include <cpp/files.h>
#include <cpp/geometry.h>
#include <cpp/path.h>
#include <cpp/textedit.h>
#include <tcl/file.h>
#include <tcl/object.h>
#include <vek/db/cmdcontainer.h>
#include <vek/db/cornerposition.h>
#include <vek/db/enumvalue.h>
#include <vek/db/fwd.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/scenariocmd.h>
#include <vek/db/sequenceindex.h>
#include <vek/db/specialcelltype.h>
#include <vek/db/unit.h>
#include <vek/db/unravelcmdset.h>
#include <vek/db/unravelcmdsetcontainer.h>

#endif
