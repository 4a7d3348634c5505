#ifndef VEK_TESTS_MODEL_LIBRARY_LIBRARY_FIXTURE_H
#define VEK_TESTS_MODEL_LIBRARY_LIBRARY_FIXTURE_H

// What the tests of pin types, component types and their container share: a
// database's two managers and file name, observers that log, and builders of
// component types with pins at given centres.

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <tcl/object.h>
#include <vek/db/comptype.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>

namespace vek {
namespace db {

// How the logging observers name what they are told of.
inline std::string describe(CPinType const& p) { return "pin#" + std::to_string(p.GetID()) + "/" + p.GetPinNumber(); }
inline std::string describe(CCompType const& c) { return "type#" + std::to_string(c.GetID()) + "/" + c.GetName(); }

}  // namespace db
}  // namespace vek

#include "model/base/recorder.h"
#include "support/errorof.h"

namespace vek {
namespace db {
namespace test {

// The square pad of side 10 centred on (x, y).
inline CShape padAt(int x, int y) { return CShape(cpp::CBox(x - 5, y - 5, x + 5, y + 5)); }

using vektest::errorOf;

class LibraryTest : public ::testing::Test {
protected:
    // A component type read from the text of its list.
    boost::shared_ptr<CCompType> read(std::string const& text)
    {
        return boost::make_shared<CCompType>(nm, ids, fileName, tcl::CObject(text));
    }
    // An empty library part.
    boost::shared_ptr<CCompType> make(std::string const& name, std::string const& partNumber = "PN")
    {
        return boost::make_shared<CCompType>(nm, ids, fileName, name, false, partNumber, CShape(), false, "",
                                             nullptr, nullptr);
    }
    // Adds a pin type numbered number, centred on (x, y).
    static boost::shared_ptr<CPinType> addPin(CCompType& type, std::string const& number, int x = 0, int y = 0,
                                              std::string const& signal = "")
    {
        return type.AddPinType(number, "", signal, padAt(x, y), CPinType::MOUNT, CPinType::PIN_SMD, false);
    }
    // The pin numbers in identifier order.
    static std::vector<std::string> pinNumbers(CCompType const& type)
    {
        std::vector<std::string> out;
        for (auto it = type.PinTypeBegin(); it != type.PinTypeEnd(); ++it)
            out.push_back((*it)->GetPinNumber());
        return out;
    }

    CNotifyManager nm;
    CIDManager ids;
    std::string fileName = "/designs/board.ldb";
    Log log;
};

}  // namespace test
}  // namespace db
}  // namespace vek

#endif
