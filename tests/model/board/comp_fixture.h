#ifndef VEK_TESTS_MODEL_BOARD_COMP_FIXTURE_H
#define VEK_TESTS_MODEL_BOARD_COMP_FIXTURE_H

// What the tests of placed components and their container share: a
// database's managers with two component types, observers that log, and
// readers of components from the text of their lists.

#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <tcl/object.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {

// How the logging observers name a component.
inline std::string describe(CComp const& c) { return "comp#" + std::to_string(c.GetID()) + "/" + c.GetRefDes(); }

}  // namespace db
}  // namespace vek

// errorOf, Log and the logging observers.
#include "model/library/library_fixture.h"

namespace vek {
namespace db {
namespace test {

// The component types of one database: 1 is the FPGA CPU, 2 the library part RES.
struct SCompDatabase {
    explicit SCompDatabase(std::string const& typeList =
                               "{COMPONENT_TYPES {COMPONENT_TYPE {ID 1} {NAME CPU} {ISFPGA 1}} "
                               "{COMPONENT_TYPE {ID 2} {NAME RES}}}")
    {
        types.Load(tcl::CObject(typeList));
    }
    boost::shared_ptr<const CCompType> type(unsigned id) const { return *types.GetCompType(id); }

    CNotifyManager nm;
    CIDManager ids;
    std::string fileName = "/designs/board.ldb";
    CCompTypeContainer types{nm, ids, fileName};
};

class CompTest : public ::testing::Test {
protected:
    // A component read from the text of its list.
    boost::shared_ptr<CComp> read(std::string const& text)
    {
        return boost::make_shared<CComp>(db.nm, db.ids, db.types, tcl::CObject(text));
    }
    // A component of type 1 built from values.
    boost::shared_ptr<CComp> make(std::string const& refDes, std::string const& layer = "LYR_1")
    {
        return boost::make_shared<CComp>(db.nm, db.ids, db.type(1), cpp::CPoint(10, 20), 90, layer, false, refDes,
                                         "PN-" + refDes, true, false);
    }
    // A "COMPONENT" list of type 1 at (0, 0) with this identifier and reference designator.
    static std::string compText(unsigned id, std::string const& refDes, unsigned type = 1)
    {
        return "COMPONENT {ID " + std::to_string(id) + "} {COMPONENT_TYPE_ID " + std::to_string(type) +
               "} {POSITION 0 0} {ANGLE 0} {MIRROR 0} {REFDES " + refDes + "}";
    }
    unsigned nextCompId() { return db.ids.GetCompIdGenerator().GetNextID(false); }

    SCompDatabase db;
    Log log;
};

}  // namespace test
}  // namespace db
}  // namespace vek

#endif
