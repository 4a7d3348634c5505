/*
 * Checks how a component type sorts its pins to the four sides of its centre, and how it prints
 * the result. Pins go in through addPin; calculateCompAndPinDescriptors then builds one box from
 * the pin centres and gives a pin its side, its distance and its group number. The results are
 * stored, so a pin or group added later shows after the next calculation and not before. Expected
 * values are therefore read after the whole set of pins is in, since one more pin can move the
 * centre and with it the side of the others.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <cpp/geometry.h>
#include <grp/groupid.h>
#include <vek/db/comptype.h>

#include "library_fixture.h"
#include "util/stream_tempdir.h"

namespace vek {
namespace db {
namespace test {
namespace {

using unrvl2::clientCommunication::ConPointDescriptor;
using unrvl2::clientCommunication::E_SIDE;
using unrvl2::clientCommunication::N_SIDE;
using unrvl2::clientCommunication::S_SIDE;
using unrvl2::clientCommunication::W_SIDE;

// An absent file and an empty one both give the empty string: a stream that failed to open yields
// no characters. Tests that must tell the two apart have to ask the file system.
std::string readAll(std::string const& name)
{
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so pins added in one test do not reach the next.
class DescriptorTest : public LibraryTest {
protected:
    ConPointDescriptor const& descriptorOf(std::string const& number)
    {
        // The iterator is dereferenced without a check against PinTypeEnd, so the number must
        // belong to a pin type that is held.
        return (*type->FindPinTypeByNumber(number))->getDescripter();
    }
    // The managers and the file name that make passes on live in the base class and are
    // constructed before this member, which lets the initialiser use them.
    boost::shared_ptr<CCompType> type = make("FPGA", "XC7");
};

TEST_F(DescriptorTest, SinglePinIsWestAtDistanceZero)
{
    // The pad reaches from 35 to 45 in x, yet the box below runs from 39 to 41: it is built from
    // pin centres, one unit wider on every side.
    addPin(*type, "1", 40, -70);
    type->calculateCompAndPinDescriptors();
    CCompType::descriptor_type const& box = type->getCompDescriptor();
    EXPECT_EQ(box.minX, 39);
    EXPECT_EQ(box.maxX, 41);
    EXPECT_EQ(box.minY, -71);
    EXPECT_EQ(box.maxY, -69);
    // The lone pin sits exactly on the centre of the box, offset (0, 0), and that tie goes to the
    // west. ~0u is the group number of a pin that is in no group.
    EXPECT_EQ(descriptorOf("1"), ConPointDescriptor(W_SIDE, 0, ~0u));
}

// The lines from the centre to the box corners cut the box into four triangles. S1 at (-50, -150)
// is south because 150/201 of the half height is more than 50/301 of the half width. The distance
// is measured along the axis of the side alone: W at (-300, 10) has 300, and its 10 does not
// count.
TEST_F(DescriptorTest, EachPinTakesTheSideOfTheTriangleHoldingItsCentre)
{
    // pin, centre x, centre y, side, distance
    struct Case {
        char const* pin;
        int x, y;
        unrvl2::clientCommunication::EComponentSide side;
        int distance;
    };
    // The box is (-301, -201)-(301, 201) around the centre (0, 0).
    std::vector<Case> const cases = {
        {"W", -300, 10, W_SIDE, 300},  {"E", 300, -10, E_SIDE, 300},  {"N", 20, 200, N_SIDE, 200},
        {"S", -20, -200, S_SIDE, 200}, {"S1", -50, -150, S_SIDE, 150}, {"S2", 0, -150, S_SIDE, 150},
        {"S3", 50, -150, S_SIDE, 150}, {"W2", -150, 0, W_SIDE, 150},   {"N2", 0, 1, N_SIDE, 1},
    };
    // The pins all go in before the calculation, as W, E, N and S fix the box for the rest.
    for (Case const& c : cases)
        addPin(*type, c.pin, c.x, c.y);
    type->calculateCompAndPinDescriptors();
    CCompType::descriptor_type const& box = type->getCompDescriptor();
    EXPECT_EQ(box.minX, -301);
    EXPECT_EQ(box.maxX, 301);
    EXPECT_EQ(box.minY, -201);
    EXPECT_EQ(box.maxY, 201);
    for (Case const& c : cases)
        EXPECT_EQ(descriptorOf(c.pin), ConPointDescriptor(c.side, c.distance, ~0u)) << c.pin;
}

TEST_F(DescriptorTest, PinsOnTheCentreLineEastOfTheCentreAreEast)
{
    // The even-odd ray from such a pin runs west through the centre, a corner
    // of the west triangle; the pins of one row take both halves of it.
    addPin(*type, "W", -100, 0);
    // The box is (-101, -101)-(101, 101), so this pin lies level with the centre (0, 0), 100 to
    // the east.
    addPin(*type, "E", 100, 0);
    addPin(*type, "N", 0, 100);
    addPin(*type, "S", 0, -100);
    type->calculateCompAndPinDescriptors();
    EXPECT_EQ(descriptorOf("W"), ConPointDescriptor(W_SIDE, 100, ~0u));
    EXPECT_EQ(descriptorOf("E"), ConPointDescriptor(E_SIDE, 100, ~0u));
    EXPECT_EQ(descriptorOf("N"), ConPointDescriptor(N_SIDE, 100, ~0u));
    EXPECT_EQ(descriptorOf("S"), ConPointDescriptor(S_SIDE, 100, ~0u));

    auto const row = make("ROW", "");
    // The row gives the flat box (-21, 4)-(21, 6) with the centre (0, 5), so no pin has a vertical
    // offset. Pin "0" falls on the centre and is west at distance 0, as a single pin is.
    for (int x : {-20, -10, 0, 10, 20})
        addPin(*row, std::to_string(x), x, 5);
    row->calculateCompAndPinDescriptors();
    // pin, side, distance
    std::vector<std::tuple<char const*, unrvl2::clientCommunication::EComponentSide, int>> const sides = {
        {"-20", W_SIDE, 20}, {"-10", W_SIDE, 10}, {"0", W_SIDE, 0}, {"10", E_SIDE, 10}, {"20", E_SIDE, 20}};
    for (auto const& s : sides)
        EXPECT_EQ((*row->FindPinTypeByNumber(std::get<0>(s)))->getDescripter(),
                  ConPointDescriptor(std::get<1>(s), std::get<2>(s), ~0u))
            << std::get<0>(s);
}

// Pins on a diagonal are the hard cases. In the square box the western diagonals fall to south and
// north, (-1, -1) and (-1, 1), while the eastern ones, (1, -1) and (1, 1), fall to east.
TEST_F(DescriptorTest, SidesOnAndAroundTheAxesAndDiagonals)
{
    // Offset from the centre M, side, distance.
    struct Pin {
        int dx, dy;
        unrvl2::clientCommunication::EComponentSide side;
        int distance;
    };
    struct Box {
        int x1, y1, x2, y2;  // the two corner pins, which fix the box
        std::vector<Pin> pins;
    };
    // In the second box the corners lie at uneven offsets from M, so the diagonals differ in
    // slope. The south-east corner is (10, -7) from M: pin (5, -4) is steeper, 0.8 against 0.7,
    // and so is south with distance 4, although it is 5 away in x. The north-east corner is (10,
    // 8): pin (5, 4) lies right on that diagonal and is east.
    std::vector<Box> const boxes = {
        // (-301, -301)-(301, 301), M (0, 0): the diagonals run through whole points.
        {-300, -300, 300, 300, {
        {0, 0, W_SIDE, 0}, {-1, 0, W_SIDE, 1}, {0, -1, S_SIDE, 1}, {0, 1, N_SIDE, 1}, {1, 0, E_SIDE, 1},
        {-2, 0, W_SIDE, 2}, {0, -2, S_SIDE, 2}, {0, 2, N_SIDE, 2}, {2, 0, E_SIDE, 2}, {-150, 0, W_SIDE, 150},
        {0, -150, S_SIDE, 150}, {0, 150, N_SIDE, 150}, {150, 0, E_SIDE, 150}, {-299, 0, W_SIDE, 299},
        {0, -299, S_SIDE, 299}, {0, 299, N_SIDE, 299}, {299, 0, E_SIDE, 299}, {-1, -1, S_SIDE, 1},
        {-1, 1, N_SIDE, 1}, {1, -1, E_SIDE, 1}, {1, 1, E_SIDE, 1}, {-2, -2, S_SIDE, 2}, {-2, -1, W_SIDE, 2},
        {-2, 1, W_SIDE, 2}, {-2, 2, N_SIDE, 2}, {-1, -2, S_SIDE, 2}, {-1, 2, N_SIDE, 2}, {1, -2, S_SIDE, 2},
        {1, 2, N_SIDE, 2}, {2, -2, E_SIDE, 2}, {2, -1, E_SIDE, 2}, {2, 1, E_SIDE, 2}, {2, 2, E_SIDE, 2},
        {-3, -2, W_SIDE, 3}, {-3, 2, W_SIDE, 3}, {-2, -3, S_SIDE, 3}, {-2, 3, N_SIDE, 3}, {2, -3, S_SIDE, 3},
        {2, 3, N_SIDE, 3}, {3, -2, E_SIDE, 3}, {3, 2, E_SIDE, 3}, {-150, -150, S_SIDE, 150},
        {-150, -149, W_SIDE, 150}, {-150, -1, W_SIDE, 150}, {-150, 1, W_SIDE, 150}, {-150, 149, W_SIDE, 150},
        {-150, 150, N_SIDE, 150}, {-149, -150, S_SIDE, 150}, {-149, 150, N_SIDE, 150}, {-1, -150, S_SIDE, 150},
        {-1, 150, N_SIDE, 150}, {1, -150, S_SIDE, 150}, {1, 150, N_SIDE, 150}, {149, -150, S_SIDE, 150},
        {149, 150, N_SIDE, 150}, {150, -150, E_SIDE, 150}, {150, -149, E_SIDE, 150}, {150, -1, E_SIDE, 150},
        {150, 1, E_SIDE, 150}, {150, 149, E_SIDE, 150}, {150, 150, E_SIDE, 150}, {-151, -150, W_SIDE, 151},
        {-151, 150, W_SIDE, 151}, {-150, -151, S_SIDE, 151}, {-150, 151, N_SIDE, 151}, {150, -151, S_SIDE, 151},
        {150, 151, N_SIDE, 151}, {151, -150, E_SIDE, 151}, {151, 150, E_SIDE, 151}, {-299, -299, S_SIDE, 299},
        {-299, -298, W_SIDE, 299}, {-299, -1, W_SIDE, 299}, {-299, 1, W_SIDE, 299}, {-299, 298, W_SIDE, 299},
        {-299, 299, N_SIDE, 299}, {-298, -299, S_SIDE, 299}, {-298, 299, N_SIDE, 299}, {-1, -299, S_SIDE, 299},
        {-1, 299, N_SIDE, 299}, {1, -299, S_SIDE, 299}, {1, 299, N_SIDE, 299}, {298, -299, S_SIDE, 299},
        {298, 299, N_SIDE, 299}, {299, -299, E_SIDE, 299}, {299, -298, E_SIDE, 299}, {299, -1, E_SIDE, 299},
        {299, 1, E_SIDE, 299}, {299, 298, E_SIDE, 299}, {299, 299, E_SIDE, 299}, {-300, -299, W_SIDE, 300},
        {-300, 299, W_SIDE, 300}, {-299, -300, S_SIDE, 300}, {-299, 300, N_SIDE, 300}, {299, -300, S_SIDE, 300},
        {299, 300, N_SIDE, 300}, {300, -299, E_SIDE, 300}, {300, 299, E_SIDE, 300}
        }},
        // (-8, -5)-(11, 10), M (1, 2) with the halves truncated.
        {-7, -4, 10, 9, {
        {0, 0, W_SIDE, 0}, {-1, 0, W_SIDE, 1}, {0, -1, S_SIDE, 1}, {0, 1, N_SIDE, 1}, {1, 0, E_SIDE, 1},
        {-2, 0, W_SIDE, 2}, {0, -2, S_SIDE, 2}, {0, 2, N_SIDE, 2}, {2, 0, E_SIDE, 2}, {-5, 0, W_SIDE, 5},
        {0, -5, S_SIDE, 5}, {0, 5, N_SIDE, 5}, {5, 0, E_SIDE, 5}, {-1, -1, S_SIDE, 1}, {-1, 1, N_SIDE, 1},
        {1, -1, S_SIDE, 1}, {1, 1, N_SIDE, 1}, {-2, -2, S_SIDE, 2}, {-2, -1, W_SIDE, 2}, {-2, 1, W_SIDE, 2},
        {-2, 2, N_SIDE, 2}, {-1, -2, S_SIDE, 2}, {-1, 2, N_SIDE, 2}, {1, -2, S_SIDE, 2}, {1, 2, N_SIDE, 2},
        {2, -2, S_SIDE, 2}, {2, -1, E_SIDE, 2}, {2, 1, E_SIDE, 2}, {2, 2, N_SIDE, 2}, {-3, -2, W_SIDE, 3},
        {-3, 2, W_SIDE, 3}, {-2, -3, S_SIDE, 3}, {-2, 3, N_SIDE, 3}, {2, -3, S_SIDE, 3}, {2, 3, N_SIDE, 3},
        {3, -2, E_SIDE, 3}, {3, 2, E_SIDE, 3}, {-5, -5, S_SIDE, 5}, {-5, -4, S_SIDE, 4}, {-5, -1, W_SIDE, 5},
        {-5, 1, W_SIDE, 5}, {-5, 4, W_SIDE, 5}, {-5, 5, N_SIDE, 5}, {-4, -5, S_SIDE, 5}, {-4, 5, N_SIDE, 5},
        {-1, -5, S_SIDE, 5}, {-1, 5, N_SIDE, 5}, {1, -5, S_SIDE, 5}, {1, 5, N_SIDE, 5}, {4, -5, S_SIDE, 5},
        {4, 5, N_SIDE, 5}, {5, -5, S_SIDE, 5}, {5, -4, S_SIDE, 4}, {5, -1, E_SIDE, 5}, {5, 1, E_SIDE, 5},
        {5, 4, E_SIDE, 5}, {5, 5, N_SIDE, 5}, {-6, -5, S_SIDE, 5}, {-6, 5, W_SIDE, 6}, {-5, -6, S_SIDE, 6},
        {-5, 6, N_SIDE, 6}, {5, -6, S_SIDE, 6}, {5, 6, N_SIDE, 6}, {6, -5, S_SIDE, 5}, {6, 5, N_SIDE, 5}
        }},
    };
    for (Box const& b : boxes) {
        // Both tables use pin numbers such as "0,0", and pins of one box would stretch the other,
        // hence a component type per box.
        auto const box = make("BOX", "");
        addPin(*box, "corner1", b.x1, b.y1);
        addPin(*box, "corner2", b.x2, b.y2);
        // Repeats the one-unit margin of the computed box, so that m is the centre the offsets are
        // counted from. For the second box, (-8, -5)-(11, 10) gives (1, 2).
        cpp::CPoint const m = cpp::CBox(b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y2 + 1).GetCenter();
        // The offsets stay within the two corner pins. An entry beyond them would widen the box,
        // shift its centre and make the expected sides of the whole table wrong.
        for (Pin const& p : b.pins)
            addPin(*box, std::to_string(p.dx) + "," + std::to_string(p.dy), m.GetX() + p.dx, m.GetY() + p.dy);
        box->calculateCompAndPinDescriptors();
        for (Pin const& p : b.pins) {
            std::string const pin = std::to_string(p.dx) + "," + std::to_string(p.dy);
            EXPECT_EQ((*box->FindPinTypeByNumber(pin))->getDescripter(), ConPointDescriptor(p.side, p.distance, ~0u))
                << "box " << b.x1 << " pin " << pin;
        }
    }
}

TEST_F(DescriptorTest, CentresComeFromTheShapesBoxAndGroupFromTheFirstPartition)
{
    // A triangle pad: its box (-3, -3)-(0, 0) has the centre (-1, -1), halves truncated.
    type->AddPinType("T", "", "", CShape(cpp::CPolygon{cpp::CPoint(-3, -3), cpp::CPoint(0, -3), cpp::CPoint(0, 0)}),
                     CPinType::MOUNT, CPinType::PIN_SMD, false);
    auto const far = addPin(*type, "F", 99, 3);
    // The higher number goes in first, yet 4 is expected below: the lowest group number counts,
    // not the order of insertion.
    far->getGroups().insert(grp::toGroupId(9));
    far->getGroups().insert(grp::toGroupId(4));
    type->calculateCompAndPinDescriptors();
    EXPECT_EQ(type->getCompDescriptor().minX, -2);
    EXPECT_EQ(type->getCompDescriptor().minY, -2);
    EXPECT_EQ(type->getCompDescriptor().maxY, 4);
    // In x the box runs from -2 to 100, so its centre is at 49. F at 99 is 50 to the east and T at
    // -1 is 50 to the west.
    EXPECT_EQ(descriptorOf("F"), ConPointDescriptor(E_SIDE, 50, 4u));
    EXPECT_EQ(descriptorOf("T"), ConPointDescriptor(W_SIDE, 50, ~0u));
}

TEST_F(DescriptorTest, DescriptorsChangeOnlyWhenComputed)
{
    // Without pin types nothing is written.
    type->calculateCompAndPinDescriptors();
    EXPECT_EQ(type->getCompDescriptor().maxX, 0);

    auto const a = addPin(*type, "A", -100, 0);
    addPin(*type, "B", 100, 0);
    type->calculateCompAndPinDescriptors();
    // A copy, as is the box below; references could follow the next calculation and make the
    // comparisons compare a value with itself.
    ConPointDescriptor const before = descriptorOf("A");
    CCompType::descriptor_type const box = type->getCompDescriptor();
    // A second run over unchanged pins must give the same values, so nothing may add up from one
    // run to the next.
    type->calculateCompAndPinDescriptors();
    EXPECT_EQ(descriptorOf("A"), before);
    EXPECT_EQ(type->getCompDescriptor().minX, box.minX);

    // Changes both inputs of the calculation, the group of A and the extent of the pins. The old
    // side, distance, group and box must stand until the next call.
    a->getGroups().insert(grp::toGroupId(2));
    addPin(*type, "C", -500, 0);
    EXPECT_EQ(descriptorOf("A"), before);
    EXPECT_EQ(type->getCompDescriptor().minX, -101);
    type->calculateCompAndPinDescriptors();
    // The centre moved to (-200, 0): A now lies east of it.
    EXPECT_EQ(descriptorOf("A"), ConPointDescriptor(E_SIDE, 100, 2u));

    // With every pin gone the last values stay.
    for (char const* pin : {"A", "B", "C"})
        type->RemovePinType((*type->FindPinTypeByNumber(pin))->GetID());
    // With no pins left there are no centres to build a box from, so the call leaves the box of
    // the last run, whose west edge is -500 - 1.
    type->calculateCompAndPinDescriptors();
    EXPECT_EQ(type->getCompDescriptor().minX, -501);
}

// Sides come as west, south, east, north. Within a side the pins go by rising distance, and equal
// distances keep identifier order: 2 comes before 6 at 100, and 1 follows at 300 although it was
// added first.
TEST_F(DescriptorTest, DumpListsSidesInOrderAndPinsByDistance)
{
    // Around the centre (0, 0): west 300, 100, 100 (in that order of
    // identifiers), south 50, east 300, north 50.
    addPin(*type, "1", -300, 0);
    addPin(*type, "4", 300, 5);
    addPin(*type, "2", -100, 0);
    addPin(*type, "3", 0, 50);
    addPin(*type, "5", 0, -50);
    addPin(*type, "6", -100, 10);
    type->calculateCompAndPinDescriptors();

    CTempDir dir;
    std::string const file = dir.file("pins.txt");
    // The text already in the file must survive the dump, which shows that the file is appended to
    // and not overwritten.
    writeFile(file, "before\n");
    type->dump(file);
    std::string const header = "####################### FPGA Part: XC7#######################\n";
    EXPECT_EQ(readAll(file), "before\n" + header +
                                 "W_SIDE:\n2: dst: 100\n6: dst: 100\n1: dst: 300\n"
                                 "S_SIDE:\n5: dst: 50\n"
                                 "E_SIDE:\n4: dst: 300\n"
                                 "N_SIDE:\n3: dst: 50\n");

    // Appends; pins never computed show under the default side.
    auto const lone = make("LIB", "");
    addPin(*lone, "9");
    lone->dump(file);
    // The file still holds the first dump, so the new part is compared at its end.
    std::string const text = readAll(file);
    std::string const tail = "####################### LIB Part: #######################\nUNKNOWN:\n9: dst: 0\n";
    // Must stop the test here: with a shorter text the unsigned subtraction below would wrap round
    // and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(DescriptorTest, DumpWithoutPinsIsTheHeaderAndAnUnopenableFileIsLeftAlone)
{
    CTempDir dir;
    std::string const file = dir.file("empty.txt");
    // No calculation comes first; the header needs just the name and the part number, and the dump
    // creates the file.
    type->dump(file);
    EXPECT_EQ(readAll(file), "####################### FPGA Part: XC7#######################\n");

    // The folders above this file do not exist. The dump must return without throwing and must not
    // create them.
    std::string const missing = dir.file("no/such/folder/pins.txt");
    EXPECT_NO_THROW(type->dump(missing));
    EXPECT_FALSE(boost::filesystem::exists(dir.file("no")));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
