/*
 * Exercises pin types from creation to change: they are built from separate fields or from list
 * text, written out, read back, copied into another database and altered while an observer
 * listens. The saved text is the usual yardstick, since two pin types that write the same text
 * agree in all the fields written. Identifiers are drawn from, or marked in, the CIDManager passed
 * to the constructor, so several tests also check which identifier that manager gives next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <grp/groupid.h>
#include <tcl/object.h>
#include <vek/db/pintype.h>

#include "library_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

class PinTypeTest : public LibraryTest {
protected:
    // Supplies the identifier, the one field the reader insists on, so that a case needs to state
    // just the fields it is about.
    CPinType readPin(std::string const& fields) { return CPinType(nm, ids, tcl::CObject("PIN_TYPE {ID 5} " + fields)); }
};

TEST_F(PinTypeTest, EveryFieldRoundTripsThroughText)
{
    // A triangle cannot be mistaken for a box, and its type is set apart from its points, so the
    // round trip has to carry both.
    CShape pad(cpp::CPolygon{cpp::CPoint(-5, -5), cpp::CPoint(5, -5), cpp::CPoint(5, 5)});
    pad.SetType(CShape::ELLIPSE);
    // The name holds spaces and balanced braces, so it has to be written as one braced element to
    // come back whole.
    CPinType const pin(nm, ids, "A1", "IO L1P {bank} 0", "CLK_IN", pad, CPinType::OPPOSITE, CPinType::TOOLING_HOLE,
                       true);
    std::string const text = pin.GetSaveRepresentation().StringGet();
    EXPECT_EQ(text,
              "PIN_TYPE {ID 1} {PIN_NUMBER A1} {PIN_NAME {IO L1P {bank} 0}} {SIGNAL_NAME CLK_IN} "
              "{SHAPE {TYPE ELLIPSE} {POINT -5 -5} {POINT 5 -5} {POINT 5 5}} {SIDE OPPOSITE} "
              "{PADSTACKTYPE TOOLING_HOLE} {FIXED 1}");

    // A fresh manager has not given out 1 yet. The next identifier of 2, checked at the end,
    // therefore comes from reading the text, which marks its identifier as used.
    CIDManager other;
    CPinType const back(nm, other, tcl::CObject(text));
    EXPECT_EQ(back.GetID(), 1u);
    EXPECT_EQ(back.GetPinNumber(), "A1");
    EXPECT_EQ(back.GetPinName(), "IO L1P {bank} 0");
    EXPECT_EQ(back.GetSignalName(), "CLK_IN");
    EXPECT_EQ(back.GetShape().GetType(), CShape::ELLIPSE);
    EXPECT_TRUE(back.GetShape() == pad);
    EXPECT_EQ(back.GetSide(), CPinType::OPPOSITE);
    EXPECT_EQ(back.GetPadstackType(), CPinType::TOOLING_HOLE);
    EXPECT_TRUE(back.IsFixed());
    EXPECT_EQ(back.GetSaveRepresentation().StringGet(), text);
    EXPECT_EQ(other.GetPinTypeIdGenerator().GetNextID(false), 2u);
}

TEST_F(PinTypeTest, EmptyTextsAndShapeAreLeftOutAndReadBackEmpty)
{
    CPinType const pin(nm, ids, "", "", "", CShape(), CPinType::MOUNT, CPinType::BONDPIN, false);
    std::string const text = pin.GetSaveRepresentation().StringGet();
    // The shape is one element even when its writer gives nothing.
    EXPECT_EQ(text, "PIN_TYPE {ID 1} {} {SIDE MOUNT} {PADSTACKTYPE BONDPIN} {FIXED 0}");
    // This manager has already given out 1, yet the identifier in the text is taken as it stands,
    // or the second text would differ from the first.
    CPinType const back(nm, ids, tcl::CObject(text));
    EXPECT_EQ(back.GetPinNumber(), "");
    EXPECT_EQ(back.GetPinName(), "");
    EXPECT_EQ(back.GetSignalName(), "");
    EXPECT_TRUE(back.GetShape().GetAsPolygon().empty());
    EXPECT_EQ(back.GetPadstackType(), CPinType::BONDPIN);
    EXPECT_EQ(back.GetSaveRepresentation().StringGet(), text);
}

TEST_F(PinTypeTest, SideAndPadstackAndFlagReadOnlyTheirExactTexts)
{
    // fields after the identifier, side, padstack type, fixed
    struct Case {
        char const* fields;
        CPinType::eSide side;
        CPinType::ePadstackType padstack;
        bool fixed;
    };
    // Unknown, differently cased, empty or absent texts fall back to MOUNT and PIN_SMD. The flag
    // is not matched letter by letter: 01 counts as set like 1, while 2 and true count as clear.
    std::vector<Case> const cases = {
        {"{SIDE OPPOSITE} {PADSTACKTYPE VIA} {FIXED 1}", CPinType::OPPOSITE, CPinType::VIA, true},
        {"{SIDE opposite} {PADSTACKTYPE via} {FIXED 0}", CPinType::MOUNT, CPinType::PIN_SMD, false},
        {"{SIDE MOUNT} {PADSTACKTYPE BONDPIN} {FIXED 2}", CPinType::MOUNT, CPinType::BONDPIN, false},
        {"{SIDE X} {PADSTACKTYPE NONE} {FIXED true}", CPinType::MOUNT, CPinType::PIN_SMD, false},
        {"{SIDE {}} {PADSTACKTYPE {}} {FIXED {}}", CPinType::MOUNT, CPinType::PIN_SMD, false},
        {"", CPinType::MOUNT, CPinType::PIN_SMD, false},
        {"{PADSTACKTYPE SHEARING_HOLE} {FIXED 01}", CPinType::MOUNT, CPinType::SHEARING_HOLE, true},
    };
    for (Case const& c : cases) {
        CPinType const pin = readPin(c.fields);
        EXPECT_EQ(pin.GetSide(), c.side) << c.fields;
        EXPECT_EQ(pin.GetPadstackType(), c.padstack) << c.fields;
        EXPECT_EQ(pin.IsFixed(), c.fixed) << c.fields;
    }
}

TEST_F(PinTypeTest, OnlyTheIdentifierIsRequired)
{
    EXPECT_THROW(CPinType(nm, ids, tcl::CObject("PIN_TYPE {PIN_NUMBER A1}")), tcl::CMissingKeyError);
    CPinType const pin = readPin("");
    EXPECT_EQ(pin.GetID(), 5u);
    EXPECT_EQ(ids.GetPinTypeIdGenerator().GetNextID(false), 6u);
    // An error inside the nested shape leaves the pin type's constructor with its own message,
    // which names SHAPE.
    EXPECT_EQ(errorOf([&] { readPin("{SHAPE {POINT 1}}"); }), "Bad format: POINT doesn't have two elements for SHAPE");
}

TEST_F(PinTypeTest, TextConversionsOfTheEnumerations)
{
    // The position in this table is the value of the enumerator, so an enumerator inserted or
    // moved has to be followed here.
    char const* const names[] = {"BONDPIN",     "FIDUCIAL",      "MOUNTING_HOLE", "PARTSTACK", "PIN_SMD",
                                 "PIN_THROUGH", "SHEARING_HOLE", "TOOLING_HOLE",  "VIA"};
    for (int v = 0; v < 9; ++v) {
        auto const type = static_cast<CPinType::ePadstackType>(v);
        EXPECT_EQ(CPinType::GetPadstackTypeName(type), names[v]);
        EXPECT_EQ(CPinType::GetPadstackTypeEnum(names[v]), type);
    }
    // Values just outside the range, 9 and -1, are named as the default instead of failing.
    EXPECT_EQ(CPinType::GetPadstackTypeName(static_cast<CPinType::ePadstackType>(9)), "PIN_SMD");
    EXPECT_EQ(CPinType::GetPadstackTypeName(static_cast<CPinType::ePadstackType>(-1)), "PIN_SMD");
    EXPECT_EQ(CPinType::GetPadstackTypeEnum("Via"), CPinType::PIN_SMD);
    EXPECT_EQ(CPinType::GetPadstackTypeEnum(""), CPinType::PIN_SMD);
    EXPECT_EQ(CPinType::GetSideName(CPinType::MOUNT), "MOUNT");
    EXPECT_EQ(CPinType::GetSideName(CPinType::OPPOSITE), "OPPOSITE");
    EXPECT_EQ(CPinType::GetSideName(static_cast<CPinType::eSide>(7)), "MOUNT");
}

TEST_F(PinTypeTest, CopyIntoAnotherDatabaseKeepsTheIdentifierAndPartitionsButNotTheDescriptor)
{
    // The third argument is where the pin type identifiers start, so the pin below becomes 40.
    CIDManager source(1, 1, 40);
    CPinType pin(nm, source, "B2", "name", "SIG", padAt(1, 2), CPinType::OPPOSITE, CPinType::VIA, true);
    pin.getGroups().insert(grp::toGroupId(3));
    pin.setDescripter(CPinType::descriptor_type(unrvl2::clientCommunication::N_SIDE, 17, 3));
    CRecorder<CPinType> onChange{log, "change"};
    pin.RegisterBeforeChange(&onChange);

    CNotifyManager otherNm;
    CIDManager low(1, 1, 12);
    CPinType copy(otherNm, low, pin);
    EXPECT_EQ(copy.GetID(), 40u);
    // Taking over 40 lifts a generator that stood at 12 to 41. The one at 100 further down is
    // already past 40 and stays, so identifiers do not go backwards.
    EXPECT_EQ(low.GetPinTypeIdGenerator().GetNextID(false), 41u);
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), pin.GetSaveRepresentation().StringGet());
    EXPECT_EQ(copy.getGroups(), pin.getGroups());
    // The source's descriptor was set above; the copy starts with a default one, while the
    // partitions come along.
    EXPECT_EQ(copy.getDescripter(), CPinType::descriptor_type());
    // A record of its own, without the observers of the source.
    copy.SetPinName("other");
    EXPECT_EQ(pin.GetPinName(), "name");
    EXPECT_TRUE(log.empty());

    CIDManager high(1, 1, 100);
    CPinType const again(otherNm, high, pin);
    EXPECT_EQ(again.GetID(), 40u);
    EXPECT_EQ(high.GetPinTypeIdGenerator().GetNextID(false), 100u);
}

TEST_F(PinTypeTest, SettersTellTheObserversBeforeTheyWriteEvenWithoutChange)
{
    CPinType pin(nm, ids, "A1", "n", "s", CShape(), CPinType::MOUNT, CPinType::PIN_SMD, false);
    // What the observer sees is the state before the write.
    std::vector<std::string> seen;
    CRecorder<CPinType> onChange{log, "change"};
    onChange.m_action = [&seen](CPinType const& p) {
        seen.push_back(p.GetPinName() + "|" + p.GetSignalName() + "|" + CPinType::GetSideName(p.GetSide()) + "|" +
                       CPinType::GetPadstackTypeName(p.GetPadstackType()) + "|" + (p.IsFixed() ? "1" : "0"));
    };
    pin.RegisterBeforeChange(&onChange);
    // Registering the same observer twice counts once: the six entries expected below would
    // otherwise be twelve.
    pin.RegisterBeforeChange(&onChange);

    pin.SetPinName("n2");
    pin.SetSignalName("s2");
    pin.SetSide(CPinType::OPPOSITE);
    pin.SetPadstackType(CPinType::VIA);
    pin.SetFixed(true);
    pin.SetSide(CPinType::OPPOSITE);
    pin.setDescripter(CPinType::descriptor_type(unrvl2::clientCommunication::E_SIDE, 1, 1));
    // Seven setter calls give six entries. The second SetSide writes the value already there and
    // is still announced, while setDescripter is silent.
    EXPECT_EQ(seen, (std::vector<std::string>{"n|s|MOUNT|PIN_SMD|0", "n2|s|MOUNT|PIN_SMD|0", "n2|s2|MOUNT|PIN_SMD|0",
                                              "n2|s2|OPPOSITE|PIN_SMD|0", "n2|s2|OPPOSITE|VIA|0",
                                              "n2|s2|OPPOSITE|VIA|1"}));

    // Copies of the handle are the same pin type.
    CPinType const alias = pin;
    EXPECT_EQ(alias.GetSignalName(), "s2");
    EXPECT_TRUE(alias == pin);
    // One removal is enough in spite of the two registrations, so the next SetFixed adds nothing.
    pin.UnRegisterBeforeChange(&onChange);
    pin.SetFixed(false);
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
