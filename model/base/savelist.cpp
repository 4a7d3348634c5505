/*
 * Holds the parts of the save list encodings that need no template: the error texts, the checks
 * that raise them, and the conversions for points and identifiers. The field templates fetch a
 * sub-list with fetchSubList, then pass it to requireList or readPoint, while identifiers go
 * through readIdentifier.
 */
#include "model/base/detail/savelist.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <cpp/convert.h>

namespace vek {
namespace db {
namespace detail {

std::string notAListText(std::string const& key, std::string const& entity)
{
    return "Bad format: " + key + " isn't a list for " + entity;
}

std::string notTwoElementsText(std::string const& key, std::string const& entity)
{
    return "Bad format: " + key + " doesn't have two elements for " + entity;
}

void requireList(tcl::CObject const& sub, std::string const& key, std::string const& entity)
{
    if (!sub.IsList())
        throw std::runtime_error(notAListText(key, entity));
}

cpp::CPoint readPoint(tcl::CObject const& sub, std::string const& key, std::string const& entity)
{
    // Checked before the size, so that an unreadable text gets the "isn't a list" error and not
    // the one about two elements.
    requireList(sub, key, entity);
    // The keyword counts as an element: {KEY 10 20} has size 3 and gives the point (10, 20), while
    // {KEY 10} is refused.
    if (sub.size() != 3)
        throw std::runtime_error(notTwoElementsText(key, entity));
    return cpp::CPoint(cpp::toInt(sub[1].StringGet()), cpp::toInt(sub[2].StringGet()));
}

tcl::CObject pointList(std::string const& key, cpp::CPoint const& point)
{
    std::string const x = std::to_string(point.GetX());
    std::string const y = std::to_string(point.GetY());
    // The words after the key are decimal numbers, which need no quoting, hence the same 1 that
    // SScalarField passes for decimal codecs.
    return tcl::detail::Node::Words({{key.data(), key.size()}, {x.data(), x.size()}, {y.data(), y.size()}}, 1);
}

std::string outOfRangeText(std::string const& key, std::string const& head)
{
    return "Bad format: " + key + " has an identifier out of range for " + head;
}

std::string headOf(tcl::CObject const& list) { return list[0].StringGet(); }

unsigned readIdentifier(std::string const& text, std::string const& key, tcl::CObject const& list)
{
    // What cpp::toInt reads, before toInt cuts it to an int.
    long long const number = cpp::toLongLong(text);
    // Tested before the cast, which would wrap silently: -1 would become 4294967295 and 4294967296
    // would become 0.
    if (number < 0 || number > static_cast<long long>(std::numeric_limits<unsigned>::max()))
        throw std::runtime_error(outOfRangeText(key, headOf(list)));
    return static_cast<unsigned>(number);
}

bool fetchSubList(tcl::CObject& sub, tcl::CObject const& list, std::string const& key, EPresence presence)
{
    if (presence == EPresence::eRequired) {
        sub = tcl::ListFile::Require(key, list);
        return true;
    }
    // On false the callers return before they touch the record's member, which keeps its value.
    return tcl::ListFile::Optional(&sub, key, list);
}

bool optionalList(tcl::CObject& sub, tcl::CObject const& list, std::string const& key)
{
    if (!tcl::ListFile::Optional(&sub, key, list))
        return false;
    requireListIn(sub, key, list);
    return true;
}

}  // namespace detail
}  // namespace db
}  // namespace vek
