// Undo binds anew only the pins that its restore may have changed when
// nothing else changed a binding since it last bound pins. On a generated
// design, two databases take the same changes of many kinds over several
// versions and the same undos; one of them is made to bind every pin anew at
// each undo. After each undo both must save the same texts of both copies and
// give every pin the same component and pin type and every component the
// same pins.

#include <exception>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/pin.h>
#include <vek/db/pintype.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/unravelcmdsetcontainer.h>

#include "model/base/detail/bindingwatch.h"
#include "support/designgen.h"

namespace {

using namespace vek::db;

// Both databases of a comparison add pin types and traces with this one outline, so its size never
// decides whether their texts agree.
const CShape cSquare(cpp::CBox(0, 0, 20, 20));

// Walks the range twice, first to count it and then to step k modulo the size, so a k of any size
// picks an element: with 5 elements k = 12 steps 2 and gives the third. An empty range gives last,
// which a caller has to rule out before it dereferences the result. The iterators need no more
// than copying, ++ and !=.
template <class It>
It nth(It first, It last, unsigned k)
{
    unsigned size = 0;
    for (It it = first; it != last; ++it)
        ++size;
    // Has to come before the modulo below, which would divide by zero.
    if (size == 0)
        return last;
    for (k %= size; k > 0; --k)
        ++first;
    return first;
}

std::string id(unsigned value) { return std::to_string(value); }

// The binding of every pin of one copy and the pins every component holds.
std::string bindings(CNetContainer& nets, CCompContainer& comps)
{
    // One entry per pin reads net/pin:component/type,signal and b or u. Pin 1 of net 3, bound to
    // pin type 1 with signal D0 of component 2, gives "3/1:2/1,D0b "; a pin with neither gives
    // "3/1:-/-u ".
    std::string out;
    for (auto net = nets.NetBegin(); net != nets.NetEnd(); ++net)
        for (auto pin = (*net)->PinBegin(); pin != (*net)->PinEnd(); ++pin) {
            // Component, pin type and the bound flag are written independently, so two databases
            // that differ in just one of the three still give different texts.
            const auto comp = (*pin)->GetComp();
            const auto type = (*pin)->GetPinType();
            out += id(static_cast<unsigned>((*net)->GetID())) + "/" + id(static_cast<unsigned>((*pin)->GetID())) +
                   ":" + (comp ? id(static_cast<unsigned>(comp->GetID())) : "-") + "/" +
                   (type ? id(static_cast<unsigned>(type->GetID())) + "," + type->GetSignalName() : "-") +
                   ((*pin)->IsBound() ? "b" : "u") + " ";
        }
    out += "\n";
    // The second half goes the other way, from components to the pins filed with them. A pin that
    // points at the right component but is missing from its list shows up only here.
    for (auto comp = comps.CompBegin(); comp != comps.CompEnd(); ++comp) {
        out += id(static_cast<unsigned>((*comp)->GetID())) + ":";
        for (auto pin = (*comp)->PinBegin(); pin != (*comp)->PinEnd(); ++pin) {
            // Whether the filed pin is the one its net holds now.
            const auto net = nets.GetNet((*pin)->GetParentNetID());
            // The order of the tests matters: the net must be found before it is asked for the
            // pin, and the pin before it is dereferenced. The last test compares pointers, so an
            // old pin object with the right identifiers does not count as held.
            const bool held = net != nets.NetEnd() && (*net)->GetPin((*pin)->GetID()) != (*net)->PinEnd() &&
                              *(*net)->GetPin((*pin)->GetID()) == *pin;
            // A filed pin that its net holds gives " 3/1", one that it does not hold gives "
            // 3/1~".
            out += " " + id(static_cast<unsigned>((*pin)->GetParentNetID())) + "/" +
                   id(static_cast<unsigned>((*pin)->GetID())) + (held ? "" : "~");
        }
        out += "\n";
    }
    return out;
}

// The members before db are what it is constructed with or loads through. Members are built in
// order of declaration and destroyed in reverse, so db has to stay last for the references it
// receives to be valid all its life.
struct SDatabase {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    const ::db::CPartIdProvider partIds;
    CLayoutDatabase db{manager, profile, interpreter};

    // EXPECT is used because the fatal assertions of gtest return from the function, which a
    // constructor does not allow. A failed load is reported with its error text and the
    // constructor goes on.
    explicit SDatabase(const std::string& text)
    {
        tcl::CObject object(text);
        std::string error;
        EXPECT_TRUE(db.Load("/undo/design.lay", object, ::db::CDatabaseVersion("1.0"), partIds, &error)) << error;
        // The changes below pick from either copy, so the scenario containers are filled from the
        // Org ones before the first change.
        db.CopyOrgDataToScenario();
    }

    // The saved texts show the content of the entities, and bindings() adds which objects point at
    // each other. Both are needed, as equal texts do not prove that a pin holds the pin type
    // object its component's type holds.
    std::string State()
    {
        return db.GetSaveRepresentation("/undo/design.lay").StringGet() + "\n" +
               db.GetCompTypes().GetSaveRepresentation().StringGet() + "\n" +
               db.GetComps().GetSaveRepresentation().StringGet() + "\n" +
               db.GetNets().GetSaveRepresentation().StringGet() + "\n" + bindings(db.GetNetsOrg(), db.GetCompsOrg()) +
               bindings(db.GetNets(), db.GetComps());
    }
};

using FChange = std::function<void(CLayoutDatabase&, unsigned)>;

// The two copies of one kind of container, chosen by r.
CCompContainer& comps(CLayoutDatabase& db, unsigned r) { return r % 2 ? db.GetComps() : db.GetCompsOrg(); }
// Odd r gives the scenario copy and even r the Org copy, here as for components and types. A
// change that passes the same r to several of these helpers therefore stays within one copy.
CNetContainer& nets(CLayoutDatabase& db, unsigned r) { return r % 2 ? db.GetNets() : db.GetNetsOrg(); }
CCompTypeContainer& types(CLayoutDatabase& db, unsigned r) { return r % 2 ? db.GetCompTypes() : db.GetCompTypesOrg(); }

// The lowest bit of r picks the copy and the rest the position, so 6 and 7 give position 3 of the
// Org and of the scenario components. The result is null when that copy has no component, and
// otherwise an owning pointer, which keeps the component alive even after its removal.
boost::shared_ptr<CComp> comp(CLayoutDatabase& db, unsigned r)
{
    CCompContainer& c = comps(db, r);
    const auto it = nth(c.CompBegin(), c.CompEnd(), r / 2);
    return it == c.CompEnd() ? boost::shared_ptr<CComp>() : *it;
}
// Splits r as comp() does, so net(db, r) and comp(db, r) come from the same copy. Null when that
// copy has no net.
boost::shared_ptr<CNet> net(CLayoutDatabase& db, unsigned r)
{
    CNetContainer& c = nets(db, r);
    const auto it = nth(c.NetBegin(), c.NetEnd(), r / 2);
    return it == c.NetEnd() ? boost::shared_ptr<CNet>() : *it;
}
// Null when the chosen copy has no type left, which the changes below can bring about by removing
// types.
boost::shared_ptr<CCompType> type(CLayoutDatabase& db, unsigned r)
{
    CCompTypeContainer& c = types(db, r);
    const auto it = nth(c.CompTypeBegin(), c.CompTypeEnd(), r / 2);
    return it == c.CompTypeEnd() ? boost::shared_ptr<CCompType>() : *it;
}
// The net is chosen by r / 2 and the pin within it by r / 7: r = 30 means the Org copy, net
// position 15 and pin position 4, each modulo the number there is. A net without pins has to be
// caught before nth(), whose result is dereferenced at once.
boost::shared_ptr<CPin> pin(CLayoutDatabase& db, unsigned r)
{
    const auto n = net(db, r);
    if (!n || n->PinBegin() == n->PinEnd())
        return boost::shared_ptr<CPin>();
    return *nth(n->PinBegin(), n->PinEnd(), r / 7);
}

// Changes of every kind undo restores, those that move bindings above all.
const std::vector<FChange>& changes()
{
    // run() picks an entry by its index, so adding, removing or reordering entries changes what a
    // given seed does. The entries test the pointers they get, because earlier changes may have
    // emptied a container.
    static const std::vector<FChange> all = {
        [](CLayoutDatabase& db, unsigned r) {
            if (auto c = comp(db, r))
                c->SetPosition(cpp::CPoint(static_cast<int>(r), 5));
        },
        [](CLayoutDatabase& db, unsigned r) {
            if (auto c = comp(db, r))
                c->SetAngle(90);
        },
        [](CLayoutDatabase& db, unsigned r) {
            if (auto c = comp(db, r))
                comps(db, r).RemoveComp(c->GetID());
        },
        [](CLayoutDatabase& db, unsigned r) {
            // A new component under the name of one that may be gone, with a net pin naming it.
            if (auto t = type(db, r))
                comps(db, r).AddComp(t, cpp::CPoint(1, 1), 0, "LYR_1", false, "U" + id(r % 40), "P", true, false);
            // The same remainder names the component above and the pin here. With r = 83 both
            // carry U3, and both go to the scenario copy because 83 is odd.
            if (auto n = net(db, r))
                n->AddPin("U" + id(r % 40), "", "", "1");
        },
        [](CLayoutDatabase& db, unsigned r) {
            const auto n = net(db, r);
            // Multiplying by 3 keeps the parity of r, also when the product wraps around, so net
            // and component are of the same copy while their positions differ: r = 5 takes net
            // position 2 and component position 7.
            const auto c = comp(db, r * 3);
            if (n && c && c->GetCompType() && c->GetCompType()->PinTypeBegin() != c->GetCompType()->PinTypeEnd()) {
                const auto t = *nth(c->GetCompType()->PinTypeBegin(), c->GetCompType()->PinTypeEnd(), r);
                // The pin names an existing component together with the signal and number of one
                // of its pin types, so it has something to bind to.
                n->AddPin(c->GetRefDes(), t->GetSignalName(), "", t->GetPinNumber());
            }
        },
        [](CLayoutDatabase& db, unsigned r) {
            // The pin came from nets(db, r), so its parent net is found in that same container and
            // the iterator can be dereferenced without a test.
            if (auto p = pin(db, r))
                (*nets(db, r).GetNet(p->GetParentNetID()))->RemovePin(p->GetID());
        },
        [](CLayoutDatabase& db, unsigned r) {
            if (auto n = net(db, r))
                nets(db, r).RemoveNet(n->GetID());
        },
        [](CLayoutDatabase& db, unsigned r) { nets(db, r).AddNet("ADDED_" + id(r)); },
        [](CLayoutDatabase& db, unsigned r) {
            // Two of three values of r clear the signal name, and the third sets one that other
            // pins or pin types may carry too.
            if (auto p = pin(db, r))
                p->SetSignalName(r % 3 ? "" : "GND");
        },
        [](CLayoutDatabase& db, unsigned r) {
            if (auto p = pin(db, r))
                p->SetPinNumber("A1");
        },
        [](CLayoutDatabase& db, unsigned r) {
            const auto c = comp(db, r);
            // The argument is even for odd and even r alike (7 gives 36, 8 gives 40), so the type
            // comes from the Org container whichever copy the component belongs to.
            const auto t = type(db, r * 5 + (r % 2));
            if (c && t)
                c->SetCompType(t);
        },
        [](CLayoutDatabase& db, unsigned r) {
            if (auto t = type(db, r))
                t->AddPinType("ZZ" + id(r), "", r % 2 ? "GND" : "", cSquare, CPinType::MOUNT, CPinType::PIN_SMD, false);
        },
        [](CLayoutDatabase& db, unsigned r) {
            const auto t = type(db, r);
            // nth() gives the end iterator for a type without pin types, so that case is left out
            // before the dereference.
            if (t && t->PinTypeBegin() != t->PinTypeEnd())
                t->RemovePinType((*nth(t->PinTypeBegin(), t->PinTypeEnd(), r))->GetID());
        },
        [](CLayoutDatabase& db, unsigned r) {
            const auto t = type(db, r);
            if (t && t->PinTypeBegin() != t->PinTypeEnd())
                (*nth(t->PinTypeBegin(), t->PinTypeEnd(), r))->SetSignalName("VCC");
        },
        [](CLayoutDatabase& db, unsigned r) {
            if (auto t = type(db, r))
                types(db, r).RemoveCompType(t->GetID());
        },
        [](CLayoutDatabase& db, unsigned r) {
            if (auto t = type(db, r))
                t->SetName("Renamed" + id(r));
        },
        [](CLayoutDatabase& db, unsigned r) {
            if (auto n = net(db, r))
                n->GetTraces().AddTrace(cSquare, "LYR_2", 300);
        },
        [](CLayoutDatabase& db, unsigned r) { db.GetCmdSets().AddCmdSet("Set" + id(r)); },
        [](CLayoutDatabase& db, unsigned r) {
            // A copy rewrites the scenario side as a whole. Limited to multiples of 5, it leaves
            // most draws of this entry without effect, and the two copies have time to drift apart
            // between copies.
            if (r % 5 == 0)
                db.CopyOrgDataToScenario();
        },
    };
    return all;
}

// A small deterministic sequence.
struct SRandom {
    // The whole generator is this one number, so two runs that start from the same seed and draw
    // equally often see the same values.
    unsigned long long state;
    unsigned Next()
    {
        // A linear congruential step; the unsigned product wraps modulo 2^64, which the language
        // defines.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The upper 31 bits are kept. The low bits of such a generator repeat after a few steps,
        // the lowest one merely alternates, and the parity of the result decides which copy a
        // change goes to. A result below 2^31 also fits the int that SetPosition gets.
        return static_cast<unsigned>(state >> 33);
    }
};

// The same changes and undos on a database of the design; after each undo
// its state. With everyPin, every undo binds every pin anew.
std::vector<std::string> run(const std::string& text, unsigned seed, bool everyPin)
{
    // A database of its own for the run, so that nothing but the count touched below can set the
    // two runs apart.
    SDatabase d(text);
    CLayoutDatabase& db = d.db;
    SRandom random{seed};
    std::vector<std::string> states;
    // Wraps one Undo: it makes it a full binding on request, lets it fail, and records the state
    // in either case.
    auto undo = [&](unsigned n) {
        if (everyPin)
            detail::touchBindings();  // counts as a change
        // A failing restore leaves what it restored; both runs must agree on that too.
        std::string failure;
        // The text of the exception becomes part of the recorded state, so an undo that fails in
        // one run only, or fails differently, makes the comparison fail too.
        try {
            db.Undo(n);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        states.push_back("Undo(" + id(n) + ") " + failure + ": " + d.State());
    };
    // Mirrors the version the database is at, which starts at 1, so that the undos below never ask
    // for more steps than there are.
    unsigned versions = 1;
    for (unsigned round = 0; round < 4; ++round) {
        for (unsigned step = 0; step < 4; ++step) {
            db.NewVersion();
            ++versions;
            for (unsigned k = 0; k < 3; ++k) {
                // Both numbers are drawn before the try block. A change that throws therefore uses
                // up as many draws as one that succeeds, and the two runs stay in step.
                const unsigned which = random.Next() % changes().size();
                const unsigned r = random.Next();
                // A change may be refused with an exception. What it did until then stays in the
                // database and has to agree in both runs as well.
                try {
                    changes()[which](db, r);
                } catch (const std::exception&) {
                }
            }
        }
        // The first undo binds every pin anew: every later one that follows
        // no other change binds only what its restore touched.
        undo(0);
        for (unsigned k = 0; k < 2 && versions > 1; ++k) {
            // Takes between 1 and 3 steps, but no more than lead back to version 1. At version 5
            // the limit is 3; at version 3 it is 2, so n is 1 or 2.
            const unsigned n = 1 + random.Next() % (versions - 1 < 3 ? versions - 1 : 3);
            versions -= n;
            undo(n);
        }
    }
    // Unwinds what is left one version at a time with no change in between, the longest row of
    // undos that bind only what they restored.
    while (versions > 1) {
        --versions;
        undo(1);
    }
    return states;
}

class UndoBinding : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoBinding, BindsWhatBindingEveryPinGives)
{
    // The parameter goes into the shape of the design and also seeds the changes. The text is made
    // once, so both runs load the same design.
    const std::string text = vektest::designText(vektest::SDesignShape{1, GetParam()});
    const std::vector<std::string> targeted = run(text, GetParam(), false);
    const std::vector<std::string> everyPin = run(text, GetParam(), true);
    // The loop indexes both lists by the size of the first, so the sizes have to agree before it.
    // It stops at the first difference, since later states build on that one.
    ASSERT_EQ(targeted.size(), everyPin.size());
    for (std::size_t i = 0; i < targeted.size(); ++i)
        ASSERT_EQ(targeted[i], everyPin[i]) << "undo " << i;
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoBinding, ::testing::Values(1u, 2u, 3u, 4u));

// Scripts of changes and undos beside the random ones: undos right after the
// load and after copies, and pins that did not bind when read.
struct SScript {
    // Becomes part of the test name, so it has to be unique in its table and hold letters, digits
    // or underscores only.
    const char* name;
    // Receives the undo as a callback, through which scripted() can touch the bindings before each
    // undo and record the state after it without the script knowing.
    std::function<void(CLayoutDatabase&, const std::function<void(unsigned)>&)> run;
};

// Dereferences what the lookup gives without a test, so the name has to exist in the container.
CComp& refDes(CCompContainer& c, const std::string& name) { return **c.GetComp(name); }

// A net whose pins name no component, a pin type of no signal of theirs, or
// a component removed below.
const char* const cLoosePins =
    "{NET {ID 900001} {NAME LOOSE} {INTERNAL 0} {PINS {PIN {ID 900001} {COMPONENT_NAME GHOST} {PIN_NUMBER 1}} "
    "{PIN {ID 900002} {COMPONENT_NAME U0} {SIGNAL_NAME NO_SUCH_SIGNAL} {PIN_NUMBER A1}}}} ";

const SScript cScripts[] = {
    {"MovesRightAfterTheLoad",
     [](CLayoutDatabase& db, const std::function<void(unsigned)>& undo) {
         // Changes made at version 1 are not recorded, so a version has to be opened before there
         // is anything to undo.
         db.NewVersion();
         // r * 13 has the parity of r, so the eight moves alternate between the Org and the
         // scenario components.
         for (unsigned r = 0; r < 8; ++r)
             if (auto c = comp(db, r * 13))
                 c->SetPosition(cpp::CPoint(static_cast<int>(r), 1));
         if (auto t = type(db, 3))
             t->SetName("Moved");
         if (auto n = net(db, 5))
             n->GetTraces().AddTrace(cSquare, "LYR_1", 100);
         // There is no undo(0) before this one, unlike in run(): the bindings it starts from are
         // those left by the load and the copy.
         undo(1);
     }},
    {"UndoOfACopy",
     [](CLayoutDatabase& db, const std::function<void(unsigned)>& undo) {
         db.NewVersion();
         // Takes the first component without a test, so the design must hold at least one.
         db.GetComps().RemoveComp((*db.GetComps().CompBegin())->GetID());
         db.NewVersion();
         db.CopyOrgDataToScenario();
         // Takes back the copy alone, which leaves the scenario without the removed component
         // again. The second undo then brings that component back.
         undo(1);
         undo(1);
     }},
    {"UndoOfACopyBack",
     [](CLayoutDatabase& db, const std::function<void(unsigned)>& undo) {
         db.NewVersion();
         // comp(db, 1) is the first scenario component, the very one removed two lines further on.
         // One version thus both changes and removes the same component.
         if (auto c = comp(db, 1))
             c->SetPosition(cpp::CPoint(3, 3));
         db.GetComps().RemoveComp((*db.GetComps().CompBegin())->GetID());
         db.NewVersion();
         // Carries the removal over to the Org copy, so the first undo has to restore that side
         // and the second the scenario.
         db.CopyScenarioToOrgData();
         undo(1);
         undo(1);
     }},
    {"ComponentsBackAfterTheirRemoval",
     [](CLayoutDatabase& db, const std::function<void(unsigned)>& undo) {
         // Each copy is changed in a version of its own, the Org one first.
         for (CCompContainer* c : {&db.GetCompsOrg(), &db.GetComps()}) {
             db.NewVersion();
             // U0 and GHOST are the names that the two loose pins carry. Removing the one and
             // adding the other changes what those pins can find, besides the pins that the
             // generated design gives U0.
             c->RemoveComp(refDes(*c, "U0").GetID());
             if (auto t = type(db, 2))
                 c->AddComp(t, cpp::CPoint(0, 0), 0, "LYR_1", false, "GHOST", "P", true, false);
         }
         db.NewVersion();
         undo(0);
         undo(1);
         undo(1);
     }},
    {"TypesBackAfterChanges",
     [](CLayoutDatabase& db, const std::function<void(unsigned)>& undo) {
         db.NewVersion();
         // r * 7 has the parity of r, so three types of each copy are picked.
         for (unsigned r = 0; r < 6; ++r)
             if (auto t = type(db, r * 7)) {
                 // The signal is the one that loose pin 900002 asks for, so the change can take a
                 // pin type away from some pins and offer it to another.
                 if (t->PinTypeBegin() != t->PinTypeEnd())
                     (*t->PinTypeBegin())->SetSignalName("NO_SUCH_SIGNAL");
                 t->AddPinType("Q" + id(r), "", "GND", cSquare, CPinType::MOUNT, CPinType::PIN_SMD, false);
             }
         db.NewVersion();
         undo(0);
         undo(1);
     }},
};

// gtest finds this overload by its name and prints the script's name in messages; without it the
// parameter would appear as raw bytes.
void PrintTo(const SScript& script, std::ostream* out) { *out << script.name; }

class UndoBindingScript : public ::testing::TestWithParam<SScript> {};

// The counterpart of run() for a fixed script. Exceptions are not caught here, so a script whose
// undo throws fails its test.
std::vector<std::string> scripted(const std::string& text, const SScript& script, bool everyPin)
{
    SDatabase d(text);
    std::vector<std::string> states;
    script.run(d.db, [&](unsigned n) {
        if (everyPin)
            detail::touchBindings();
        d.db.Undo(n);
        states.push_back(d.State());
    });
    return states;
}

TEST_P(UndoBindingScript, BindsWhatBindingEveryPinGives)
{
    std::string text = vektest::designText(vektest::SDesignShape{1, 9});
    const std::size_t nets = text.find("{NETS");
    // Without this stop a missing section would make nets + 6 wrap around to 5, and the insertion
    // would land near the start of the text.
    ASSERT_NE(nets, std::string::npos);
    // The word searched for has 5 characters and one separator follows it, so 6 leads to the place
    // before the first net. The inserted text ends in a space, which parts it from what comes
    // next.
    text.insert(nets + 6, cLoosePins);
    const std::vector<std::string> targeted = scripted(text, GetParam(), false);
    const std::vector<std::string> everyPin = scripted(text, GetParam(), true);
    ASSERT_EQ(targeted.size(), everyPin.size());
    for (std::size_t i = 0; i < targeted.size(); ++i)
        ASSERT_EQ(targeted[i], everyPin[i]) << "undo " << i;
}

INSTANTIATE_TEST_SUITE_P(Scripts, UndoBindingScript, ::testing::ValuesIn(cScripts),
                         [](const ::testing::TestParamInfo<SScript>& info) { return std::string(info.param.name); });

// Which changes count: every one that can leave a pin other than binding it
// anew would make it, and none of those that only move or rename things, so
// that their undo binds only what it restores.
struct SCounted {
    const char* name;
    // Whether the count of binding changes has to move; by how much is not asked.
    bool counts;
    std::function<void(CLayoutDatabase&)> change;
};

// Where reloads below mark their identifiers.
CIDManager& spareIds()
{
    static CIDManager ids;
    return ids;
}

// Searches the scenario nets afresh at each call, so after a change it may give another pin than
// before. It returns null when nothing is bound; the helpers and rows below dereference the
// result, which is why the test asserts it first.
boost::shared_ptr<CPin> boundPin(CLayoutDatabase& db)
{
    for (auto n = db.GetNets().NetBegin(); n != db.GetNets().NetEnd(); ++n)
        for (auto p = (*n)->PinBegin(); p != (*n)->PinEnd(); ++p)
            if ((*p)->IsBound())
                return *p;
    return boost::shared_ptr<CPin>();
}
// Goes by the identifier back to the container, so that the caller gets the owning pointer to the
// object the scenario holds. There has to be a bound pin.
boost::shared_ptr<CComp> compOf(CLayoutDatabase& db) { return *db.GetComps().GetComp(boundPin(db)->GetComp()->GetID()); }
boost::shared_ptr<CCompType> typeOf(CLayoutDatabase& db)
{
    // Looks the type up by its identifier in the scenario's own types, as compOf() does for the
    // component.
    return *db.GetCompTypes().GetCompType(compOf(db)->GetCompType()->GetID());
}

const SCounted cCounted[] = {
    {"PinSignal", true, [](CLayoutDatabase& db) { boundPin(db)->SetSignalName("X"); }},
    {"PinNumber", true, [](CLayoutDatabase& db) { boundPin(db)->SetPinNumber("X"); }},
    {"PinUnbound", true, [](CLayoutDatabase& db) { boundPin(db)->Unbind(); }},
    {"PinBoundByHand", true, [](CLayoutDatabase& db) { boundPin(db)->Bind(db.GetComps()); }},
    {"PinAddedToNet", true, [](CLayoutDatabase& db) { (*db.GetNets().NetBegin())->AddPin("U0", "", "", "A1"); }},
    {"PinTakenOffComp", true, [](CLayoutDatabase& db) { compOf(db)->RemovePin(boundPin(db)->GetID()); }},
    {"OtherPinInItsPlace", true,
     [](CLayoutDatabase& db) {
         const auto pin = boundPin(db);
         // The scenario was copied from the Org data, so the Org net of the same identifier holds
         // a pin of the same identifier. It is another object all the same, and filing it with the
         // component puts it in the place of the right one.
         const auto other = *(*db.GetNetsOrg().GetNet(pin->GetParentNetID()))->GetPin(pin->GetID());
         compOf(db)->AddPin(other);
     }},
    {"CompType", true, [](CLayoutDatabase& db) { compOf(db)->SetCompType(compOf(db)->GetCompType()); }},
    {"CompReloaded", true,
     [](CLayoutDatabase& db) {
         // Loaded from its own text, the component has the same content as before. The row still
         // asks for a count, as the reload may leave pins that hold what the component had
         // earlier.
         const auto comp = compOf(db);
         comp->Load(spareIds(), db.GetCompTypes(), comp->GetSaveRepresentation());
     }},
    {"CompAdded", true,
     [](CLayoutDatabase& db) {
         db.GetComps().AddComp(compOf(db)->GetCompType(), cpp::CPoint(0, 0), 0, "LYR_1", false, "NEW", "P", true, false);
     }},
    {"CompRemoved", true, [](CLayoutDatabase& db) { db.GetComps().RemoveComp(compOf(db)->GetID()); }},
    {"CompsRead", true,
     [](CLayoutDatabase& db) {
         db.GetComps().Load(tcl::CList("X", db.GetComps().GetSaveRepresentation()), db.GetCompTypes());
     }},
    {"NetsRead", true,
     [](CLayoutDatabase& db) { db.GetNets().Load(tcl::CList("X", db.GetNets().GetSaveRepresentation())); }},
    {"NetReloaded", true,
     [](CLayoutDatabase& db) {
         const auto net = *db.GetNets().NetBegin();
         net->Load(spareIds(), db.GetComps(), net->GetSaveRepresentation());
     }},
    {"PinTypeAdded", true,
     [](CLayoutDatabase& db) {
         typeOf(db)->AddPinType("NEW", "", "", cSquare, CPinType::MOUNT, CPinType::PIN_SMD, false);
     }},
    {"PinTypeRemoved", true, [](CLayoutDatabase& db) { typeOf(db)->RemovePinType(boundPin(db)->GetPinType()->GetID()); }},
    {"PinTypeSignal", true,
     [](CLayoutDatabase& db) { (*typeOf(db)->GetPinType(boundPin(db)->GetPinType()->GetID()))->SetSignalName("X"); }},
    {"TypeReloaded", true,
     [](CLayoutDatabase& db) { typeOf(db)->Load(spareIds(), typeOf(db)->GetSaveRepresentation()); }},
    {"CompMoved", false, [](CLayoutDatabase& db) { compOf(db)->SetPosition(cpp::CPoint(1, 2)); }},
    {"CompTurned", false, [](CLayoutDatabase& db) { compOf(db)->SetAngle(270); }},
    {"TypeRenamed", false, [](CLayoutDatabase& db) { typeOf(db)->SetName("X"); }},
    {"TraceAdded", false,
     [](CLayoutDatabase& db) { (*db.GetNets().NetBegin())->GetTraces().AddTrace(cSquare, "LYR_1", 100); }},
    {"NetAdded", false, [](CLayoutDatabase& db) { db.GetNets().AddNet("NEW"); }},
    {"PinsBoundAgain", false, [](CLayoutDatabase& db) { db.GetNets().BindAllNetPins(false); }},
    {"PinFiledAgain", false, [](CLayoutDatabase& db) { compOf(db)->AddPin(boundPin(db)); }},
};

void PrintTo(const SCounted& c, std::ostream* out) { *out << c.name; }

class BindingChanges : public ::testing::TestWithParam<SCounted> {};

TEST_P(BindingChanges, CountWhenTheyMayChangeABinding)
{
    SDatabase d(vektest::designText(vektest::SDesignShape{1, 2}));
    // Fatal, because most rows dereference the bound pin.
    ASSERT_TRUE(boundPin(d.db));
    // Taken after the load, which may move the count itself. The count is asked without naming a
    // database, so only the difference across the one change says anything.
    const unsigned long long before = detail::bindingChanges();
    GetParam().change(d.db);
    EXPECT_EQ(GetParam().counts, detail::bindingChanges() != before);
}

INSTANTIATE_TEST_SUITE_P(Changes, BindingChanges, ::testing::ValuesIn(cCounted),
                         [](const ::testing::TestParamInfo<SCounted>& info) { return std::string(info.param.name); });

// An observer that changes a binding while undo restores counts as any other
// change: the undo binds every pin anew.
class CSignalChanger : public CObserver<CComp> {
public:
    explicit CSignalChanger(CNetContainer& nets) : m_nets(&nets) {}
    void notify(const CComp&) override
    {
        // Takes the fourth net, or with fewer nets the one at 3 modulo their number. The tests
        // that follow cover a container without nets and a net without pins.
        auto const net = nth(m_nets->NetBegin(), m_nets->NetEnd(), 3);
        if (net != m_nets->NetEnd() && (*net)->PinBegin() != (*net)->PinEnd())
            (*(*net)->PinBegin())->SetSignalName("");
    }

private:
    // Not owned; the container has to live as long as this observer may be notified.
    CNetContainer* m_nets;
};

// Removes a component in version 2, then binds at Undo(0) and Undo(1)
// with the observer on the scenario components; the state after each.
std::string observedRun(const std::string& text, bool everyPin)
{
    SDatabase d(text);
    // Declared after the database, so it is destroyed before the container it points to.
    CSignalChanger change(d.db.GetNets());
    d.db.NewVersion();
    d.db.GetComps().RemoveComp((*d.db.GetComps().CompBegin())->GetID());
    d.db.NewVersion();
    d.db.Undo(0);
    d.db.GetComps().RegisterAddComp(&change);
    if (everyPin)
        detail::touchBindings();
    d.db.Undo(1);
    return d.State();
}

TEST(UndoBindingObserved, ChangeByAnObserverDuringTheRestore)
{
    const std::string text = vektest::designText(vektest::SDesignShape{1, 3});
    const std::string targeted = observedRun(text, false);
    EXPECT_EQ(targeted, observedRun(text, true));
}

}  // namespace
