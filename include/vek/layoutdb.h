#ifndef VEK_LAYOUTDB_H
#define VEK_LAYOUTDB_H

// Every exported header of the layout database library (scripts/gen-umbrella writes this file).

#include <bsc/symbolcontainer.h>
#include <cpp/color.h>
#include <cpp/convert.h>
#include <cpp/curves.h>
#include <cpp/debugstream.h>
#include <cpp/filebuffer.h>
#include <cpp/files.h>
#include <cpp/geometry.h>
#include <cpp/path.h>
#include <cpp/textedit.h>
#include <db/cid.h>
#include <db/componentdatabase.h>
#include <db/config.h>
#include <db/iterator.h>
#include <db/pin.h>
#include <db/properties.h>
#include <db/rules.h>
#include <db/signals.h>
#include <db/version.h>
#include <fpga/suffix.h>
#include <grp/groupid.h>
#include <grp/groups.h>
#include <grp/groupscontainer.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/file.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>
#include <unrvl2/descriptors.h>
#include <vek/db/cornerposition.h>
#include <vek/db/enumvalue.h>
#include <vek/db/fwd.h>
#include <vek/db/group.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/layoutpin.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/pintypegroup.h>
#include <vek/db/sequenceindex.h>
#include <vek/db/signalgroup.h>
#include <vek/db/specialcelltype.h>
#include <vek/db/swapgroup.h>
#include <vek/db/undocontainer.h>
#include <vek/db/unit.h>

#endif
