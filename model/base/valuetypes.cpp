/*
 * Maps enum values to texts and back through ordered tables, steps through those values in a
 * circle, and converts lengths between units. The table functions are generic: each enum supplies
 * its own table, and numeric order of the values, not the order written in the table, decides
 * first, last, next and previous.
 */
#include <vek/db/cornerposition.h>
#include <vek/db/specialcelltype.h>
#include <vek/db/unit.h>

#include <cpp/convert.h>

#include <iterator>
#include <map>

namespace vek {
namespace db {

namespace detail {

std::string enumText(const EnumTextTable& table, int value)
{
    const auto it = table.find(value);
    return it == table.end() ? std::string() : it->second;
}

// Matching ignores case. The fallback may itself be a valid value, so a caller who must detect
// unknown text has to ask enumHasText.
int enumFromText(const EnumTextTable& table, const std::string& text, int fallback)
{
    for (const auto& entry : table)
        if (cpp::compareNoCase(entry.second, text) == 0)
            return entry.first;
    return fallback;
}

bool enumHasText(const EnumTextTable& table, const std::string& text)
{
    for (const auto& entry : table)
        if (cpp::compareNoCase(entry.second, text) == 0)
            return true;
    return false;
}

int enumFirst(const EnumTextTable& table)
{
    return table.empty() ? 0 : table.begin()->first;
}

int enumLast(const EnumTextTable& table)
{
    return table.empty() ? 0 : table.rbegin()->first;
}

// The value need not be in the table: with keys 1 and 3, 2 leads to 3, and 3 wraps round to 1. An
// empty table gives 0.
int enumNext(const EnumTextTable& table, int value)
{
    const auto it = table.upper_bound(value);
    return it == table.end() ? enumFirst(table) : it->first;
}

int enumPrevious(const EnumTextTable& table, int value)
{
    // lower_bound finds the first key not below the value, so the entry before it is the previous
    // one. With keys 1 and 3, 2 leads to 1, and 1 wraps round to 3.
    const auto it = table.lower_bound(value);
    return it == table.begin() ? enumLast(table) : std::prev(it)->first;
}

// The tables are built on first use, so that no order of static initialisation matters.

const EnumTextTable& SUnitValues::textTable()
{
    static const EnumTextTable table{{NM, "NM"}, {UM, "UM"}, {MM, "MM"},
                                     {CM, "CM"}, {TH, "TH"}, {IN, "IN"}};
    return table;
}

const EnumTextTable& SSpecialCellTypeValues::textTable()
{
    static const EnumTextTable table{{Signal, "Signal"},       {RingGround, "RingGround"},
                                     {CoreGround, "CoreGround"}, {RingPower, "RingPower"},
                                     {CorePower, "CorePower"},   {Corner, "Corner"},
                                     {Filler, "Filler"},         {Breaker, "Breaker"}};
    return table;
}

const EnumTextTable& SCornerPositionValues::textTable()
{
    static const EnumTextTable table{{TopLeft, "TopLeft"},       {TopRight, "TopRight"},
                                     {BottomLeft, "BottomLeft"}, {BottomRight, "BottomRight"},
                                     {All, "All"}};
    return table;
}

}  // namespace detail

namespace {

// A unit outside the table counts as 1.0, the same as NM.
double nanometresPer(CUnit::Values unit)
{
    static const std::map<int, double> factors{{CUnit::NM, 1.0},       {CUnit::UM, 1000.0},
                                               {CUnit::MM, 1000000.0}, {CUnit::CM, 10000000.0},
                                               {CUnit::TH, 25400.0},   {CUnit::IN, 25400000.0}};
    const auto it = factors.find(unit);
    return it == factors.end() ? 1.0 : it->second;
}

}  // namespace

// Goes through nanometres: 100 TH to MM is 25400 * 100 / 1000000 = 2.54.
double CUnit::Convert(CUnit const& from, CUnit const& to, double value)
{
    return nanometresPer(from) * value / nanometresPer(to);
}

}  // namespace db
}  // namespace vek
