#ifndef VEK_TESTS_MODEL_BOARD_NETLINE_FIXTURE_H
#define VEK_TESTS_MODEL_BOARD_NETLINE_FIXTURE_H

// What the tests of net lines and route targets share: a database's two
// managers, a parent net identifier, observers that log, and the text of an
// error. The describers live in an unnamed namespace so that other board
// tests may name theirs alike.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tcl/object.h>
#include <vek/db/idmanager.h>
#include <vek/db/netline.h>
#include <vek/db/netlinecontainer.h>
#include <vek/db/notify.h>

namespace vek {
namespace db {
namespace test {
namespace {

// How the logging observers name what they are told of: the state they see.
inline std::string describe(CNetLine const& l)
{
    return "line#" + std::to_string(l.GetID()) + "/" + l.GetFirstComponentName() + "." + l.GetFirstPinNumber() +
           "-" + l.GetSecondComponentName() + "." + l.GetSecondPinNumber();
}
inline std::string describe(CNetLineContainer const& c)
{
    return "lines@net" + std::to_string(c.GetParentNetID()) + "/" + (c.IsCustomOrder() ? "custom" : "id") + "/" +
           std::to_string(c.GetNetLineCount());
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek

// errorOf, and the logging observers.
#include "model/library/library_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

class NetLineTest : public ::testing::Test {
protected:
    // A container of the net netId, read from the text of a "NET" list.
    CNetLineContainer read(std::string const& text) { return CNetLineContainer(netId, nm, ids, tcl::CObject(text)); }
    // The line identifiers in iteration order.
    static std::vector<unsigned> idsOf(CNetLineContainer const& c)
    {
        std::vector<unsigned> out;
        for (auto it = c.NetLineBegin(); it != c.NetLineEnd(); ++it)
            out.push_back((*it)->GetID());
        return out;
    }
    static std::string text(CNetLineContainer const& c) { return c.GetSaveRepresentation().StringGet(); }

    CNotifyManager nm;
    CIDManager ids;
    CID<unsigned, CNet> netId{4};
    Log log;
};

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek

#endif
