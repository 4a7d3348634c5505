#ifndef VEK_TESTS_MODEL_BOARD_NET_FIXTURE_H
#define VEK_TESTS_MODEL_BOARD_NET_FIXTURE_H

// What the tests of nets, net pins and the net container share: a board with
// three component types and three placed components, observers that log what
// they see, list readers and the text of an error. Everything lives in an
// unnamed namespace, so that other board tests may name theirs alike.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <tcl/object.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/notify.h>
#include <vek/db/pin.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>

#include "support/errorof.h"

namespace vek {
namespace db {
namespace net_test {
namespace {

using Log = std::vector<std::string>;

inline tcl::CObject list(std::string const& text) { return tcl::CObject(text); }

using vektest::errorOf;

// "pins=n traces=n": the state a net's observer sees.
inline std::string contents(CNet const& net)
{
    return "pins=" + std::to_string(net.GetPinsCount()) + " traces=" + std::to_string(net.GetTraces().GetCount());
}

// The identifier a logging observer writes: an entity's own, a net-line
// list's parent net's.
template <class T>
unsigned idOf(T const& object)
{
    return object.GetID();
}
inline unsigned idOf(CNetLineContainer const& lines) { return lines.GetParentNetID(); }

// Logs "name:ID", then what show says of the object at that moment.
template <class T>
class CProbe : public CObserver<T> {
public:
    CProbe(Log& log, std::string name, std::function<std::string(T const&)> show = nullptr, bool held = true,
           bool skipped = true)
        : m_log(&log), m_name(std::move(name)), m_show(std::move(show)), m_held(held), m_skipped(skipped)
    {
    }
    void notify(T const& object) override
    {
        std::string line = m_name + ":" + std::to_string(idOf(object));
        if (m_show)
            line += " " + m_show(object);
        m_log->push_back(line);
    }
    bool mayBeHeld() override { return m_held; }
    bool mayBeSkipped() override { return m_skipped; }

private:
    Log* m_log;
    std::string m_name;
    std::function<std::string(T const&)> m_show;
    bool m_held;
    bool m_skipped;
};

// One database's managers with three component types and a component of each:
// U1 is an FPGA whose pin types A1 CLK, A2 DATA, B1 DUP, B2 dup, C1 and C2
// (no signal) and D1 RST make "dup" and the empty signal ambiguous; U2 an FPGA
// with P1 (no signal) and P2 EN; R1 the library part RES with pins 1 and 2
// (no signal).
struct SBoard {
    using SPinTypes = std::initializer_list<std::pair<char const*, char const*>>;

    SBoard()
    {
        fpga = type("FPGA", true, {{"A1", "CLK"}, {"A2", "DATA"}, {"B1", "DUP"}, {"B2", "dup"}, {"C1", ""},
                                   {"C2", ""}, {"D1", "RST"}});
        single = type("ONE", true, {{"P1", ""}, {"P2", "EN"}});
        res = type("RES", false, {{"1", ""}, {"2", ""}});
        place(fpga, "U1");
        place(single, "U2");
        place(res, "R1");
    }

    boost::shared_ptr<CCompType> type(std::string const& name, bool isFpga, SPinTypes pins)
    {
        auto const t =
            boost::make_shared<CCompType>(nm, ids, fileName, name, isFpga, "PN", CShape(), false, "", nullptr, nullptr);
        int x = 0;
        types.AddCompType(t);
        for (auto const& p : pins) {
            t->AddPinType(p.first, "", p.second, CShape(cpp::CBox(x, 0, x + 10, 10)), CPinType::MOUNT,
                          CPinType::PIN_SMD, false);
            x += 20;
        }
        return t;
    }
    boost::shared_ptr<CComp> place(boost::shared_ptr<CCompType> const& t, std::string const& refDes)
    {
        return comps.AddComp(t, cpp::CPoint(0, 0), 0, "LYR_1", false, refDes, "PN", true, false);
    }
    // The component with this reference designator, or empty.
    boost::shared_ptr<CComp> comp(std::string const& refDes)
    {
        auto const it = comps.GetComp(refDes);
        return it == comps.CompEnd() ? boost::shared_ptr<CComp>() : *it;
    }
    // Reloads the component with another reference designator.
    void rename(std::string const& from, std::string const& to)
    {
        auto const c = comp(from);
        c->Load(ids, types,
                list("COMPONENT {ID " + std::to_string(c->GetID()) + "} {COMPONENT_TYPE_ID " +
                     std::to_string(c->GetCompType()->GetID()) + "} {POSITION 0 0} {ANGLE 0} {MIRROR 0} {REFDES " + to +
                     "}"));
    }
    // The pin numbers that the component holds, in identifier order.
    std::vector<std::string> heldBy(std::string const& refDes)
    {
        std::vector<std::string> out;
        auto const c = comp(refDes);
        for (auto it = c->PinBegin(); it != c->PinEnd(); ++it)
            out.push_back((*it)->GetPinNumber());
        return out;
    }
    boost::shared_ptr<CNet> read(std::string const& text)
    {
        return boost::make_shared<CNet>(nm, ids, comps, list(text));
    }

    CNotifyManager nm;
    CIDManager ids;
    std::string fileName = "/designs/board.ldb";
    CCompTypeContainer types{nm, ids, fileName};
    CCompContainer comps{nm, ids};
    CNetContainer nets{nm, ids, comps};
    boost::shared_ptr<CCompType> fpga, single, res;
};

// The pin number of the pin type a pin is bound to, "-" for none.
inline std::string boundNumber(CPin const& pin) { return pin.GetPinType() ? pin.GetPinType()->GetPinNumber() : "-"; }
// The reference designator of the component a pin has recorded, "-" for none.
inline std::string boundComp(CPin const& pin) { return pin.GetComp() ? pin.GetComp()->GetRefDes() : "-"; }

// The pin identifiers of a net, in iteration order.
inline std::vector<unsigned> pinIds(CNet const& net)
{
    std::vector<unsigned> out;
    for (auto it = net.PinBegin(); it != net.PinEnd(); ++it)
        out.push_back((*it)->GetID());
    return out;
}

}  // namespace
}  // namespace net_test
}  // namespace db
}  // namespace vek

#endif
