/*
 * Checks the box that a component type computes around its pins, the side and distance it gives
 * each pin, and the text dump made from them. A test adds pins, calls
 * calculateCompAndPinDescriptors and reads the results, which stay as they are until the next
 * call. The side depends on which of four triangles, meeting at the box's centre, holds the pin's
 * centre. The distance is measured from the box's centre along one axis, horizontal for west and
 * east and vertical for north and south. The last value of a descriptor is a group identifier, or
 * ~0u for a pin without groups.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

std::string readAll(std::string const& name)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DescriptorTest : public LibraryTest {
protected:
    ConPointDescriptor const& descriptorOf(std::string const& number)
    {
        // The number must belong to a pin already added, since the lookup's result is dereferenced
        // at once.
        return (*type->FindPinTypeByNumber(number))->getDescripter();
    }
    boost::shared_ptr<CCompType> type = make("FPGA", "XC7");
};

TEST_F(DescriptorTest, SinglePinIsWestAtDistanceZero)
{
    addPin(*type, "1", 40, -70);
    type->calculateCompAndPinDescriptors();
    CCompType::descriptor_type const& box = type->getCompDescriptor();
    // The box is the range of the pin centres widened by 1 on each side, so 40 gives 39 to 41. The
    // box's centre then falls on the pin, which makes the distance 0.
    EXPECT_EQ(box.minX, 39);
    EXPECT_EQ(box.maxX, 41);
    EXPECT_EQ(box.minY, -71);
    EXPECT_EQ(box.maxY, -69);
    EXPECT_EQ(descriptorOf("1"), ConPointDescriptor(W_SIDE, 0, ~0u));
}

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
    for (Case const& c : cases)
        addPin(*type, c.pin, c.x, c.y);
    // The box depends on all pins together, so the computation has to wait until the last one is
    // added.
    type->calculateCompAndPinDescriptors();
    CCompType::descriptor_type const& box = type->getCompDescriptor();
    EXPECT_EQ(box.minX, -301);
    EXPECT_EQ(box.maxX, 301);
    EXPECT_EQ(box.minY, -201);
    EXPECT_EQ(box.maxY, 201);
    // Take S1 at (-50, -150): at 50 from the centre the box's diagonal lies 50 * 201 / 301, about
    // 33, below it. The pin is further down, so it is south, and its distance is the vertical 150
    // alone.
    for (Case const& c : cases)
        EXPECT_EQ(descriptorOf(c.pin), ConPointDescriptor(c.side, c.distance, ~0u)) << c.pin;
}

TEST_F(DescriptorTest, PolygonTestDecidesOnTheCentreLine)
{
    // The ray of the even-odd test from a centre east of M on M's own height
    // runs through M, the west triangle's vertex, which it counts twice: such
    // a pin lies in the west triangle, tested first.
    addPin(*type, "W", -100, 0);
    addPin(*type, "E", 100, 0);
    addPin(*type, "N", 0, 100);
    addPin(*type, "S", 0, -100);
    type->calculateCompAndPinDescriptors();
    EXPECT_EQ(descriptorOf("W"), ConPointDescriptor(W_SIDE, 100, ~0u));
    // East of the centre and yet reported west; the distance is still the horizontal 100.
    EXPECT_EQ(descriptorOf("E"), ConPointDescriptor(W_SIDE, 100, ~0u));
    EXPECT_EQ(descriptorOf("N"), ConPointDescriptor(N_SIDE, 100, ~0u));
    EXPECT_EQ(descriptorOf("S"), ConPointDescriptor(S_SIDE, 100, ~0u));
}

TEST_F(DescriptorTest, CentresComeFromTheShapesBoxAndGroupFromTheFirstPartition)
{
    // A triangle pad: its box (-3, -3)-(0, 0) has the centre (-1, -1), halves truncated.
    type->AddPinType("T", "", "", CShape(cpp::CPolygon{cpp::CPoint(-3, -3), cpp::CPoint(0, -3), cpp::CPoint(0, 0)}),
                     CPinType::MOUNT, CPinType::PIN_SMD, false);
    auto const far = addPin(*type, "F", 99, 3);
    // Inserted as 9 and then 4, but the set is ordered, so the descriptor takes 4.
    far->getGroups().insert(grp::toGroupId(9));
    far->getGroups().insert(grp::toGroupId(4));
    type->calculateCompAndPinDescriptors();
    // T's centre of -1 gives the edge -2, where its pad would reach -3. The box is (-2, -2)-(100,
    // 4) with the centre (49, 1), so F lies 99 - 49 = 50 to the east and T 49 + 1 = 50 to the
    // west.
    EXPECT_EQ(type->getCompDescriptor().minX, -2);
    EXPECT_EQ(type->getCompDescriptor().minY, -2);
    EXPECT_EQ(type->getCompDescriptor().maxY, 4);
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
    // Copies, so that the comparisons below hold the old values whatever a later computation
    // writes.
    ConPointDescriptor const before = descriptorOf("A");
    CCompType::descriptor_type const box = type->getCompDescriptor();
    type->calculateCompAndPinDescriptors();
    EXPECT_EQ(descriptorOf("A"), before);
    EXPECT_EQ(type->getCompDescriptor().minX, box.minX);

    // Neither the new group nor the far pin shows in the descriptors until the next computation.
    a->getGroups().insert(grp::toGroupId(2));
    addPin(*type, "C", -500, 0);
    EXPECT_EQ(descriptorOf("A"), before);
    EXPECT_EQ(type->getCompDescriptor().minX, -101);
    type->calculateCompAndPinDescriptors();
    // C moves the box's centre to (-501 + 101) / 2 = -200. A now lies 100 east of it, but on its
    // height, so it still counts as west.
    EXPECT_EQ(descriptorOf("A"), ConPointDescriptor(W_SIDE, 100, 2u));

    // With every pin gone the last values stay.
    for (char const* pin : {"A", "B", "C"})
        type->RemovePinType((*type->FindPinTypeByNumber(pin))->GetID());
    type->calculateCompAndPinDescriptors();
    EXPECT_EQ(type->getCompDescriptor().minX, -501);
}

TEST_F(DescriptorTest, DumpListsSidesInOrderAndPinsByDistance)
{
    // Around the centre (0, 0): west 300, 100, 100 (in that order of
    // identifiers), south 50, east 300, north 50.
    addPin(*type, "1", -300, 0);
    // Set 5 off the centre line on purpose: at height 0 this pin would be listed under west.
    addPin(*type, "4", 300, 5);
    addPin(*type, "2", -100, 0);
    addPin(*type, "3", 0, 50);
    addPin(*type, "5", 0, -50);
    addPin(*type, "6", -100, 10);
    type->calculateCompAndPinDescriptors();

    CTempDir dir;
    std::string const file = dir.file("pins.txt");
    writeFile(file, "before\n");
    type->dump(file);
    std::string const header = "####################### FPGA Part: XC7#######################\n";
    // The old content stays in front. Pins 2 and 6 share the distance 100 and keep the order of
    // their identifiers.
    EXPECT_EQ(readAll(file), "before\n" + header +
                                 "W_SIDE:\n2: dst: 100\n6: dst: 100\n1: dst: 300\n"
                                 "S_SIDE:\n5: dst: 50\n"
                                 "E_SIDE:\n4: dst: 300\n"
                                 "N_SIDE:\n3: dst: 50\n");

    // Appends; pins never computed show under the default side.
    auto const lone = make("LIB", "");
    addPin(*lone, "9");
    lone->dump(file);
    std::string const text = readAll(file);
    std::string const tail = "####################### LIB Part: #######################\nUNKNOWN:\n9: dst: 0\n";
    // Guards the subtraction below, which would wrap round for a shorter text and make substr
    // throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(DescriptorTest, DumpWithoutPinsIsTheHeaderAndAnUnopenableFileIsLeftAlone)
{
    CTempDir dir;
    std::string const file = dir.file("empty.txt");
    type->dump(file);
    // A side without pins gets no heading, so only the header is left.
    EXPECT_EQ(readAll(file), "####################### FPGA Part: XC7#######################\n");

    std::string const missing = dir.file("no/such/folder/pins.txt");
    // Opening fails because the folder is missing; dump neither throws nor creates the folder.
    EXPECT_NO_THROW(type->dump(missing));
    EXPECT_FALSE(boost::filesystem::exists(dir.file("no")));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
