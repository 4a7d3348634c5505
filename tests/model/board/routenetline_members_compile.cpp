// The members of route net lines and their container, and the net's derived
// containers, with their exact parameter and result types: a misspelt or
// mistyped member fails the build here.

#include <type_traits>

#include <boost/shared_ptr.hpp>
#include <boost/variant.hpp>

#include <vek/db/net.h>
#include <vek/db/routenetline.h>

using namespace vek::db;

namespace {

using LineId = CID<unsigned, CRouteNetLine>;
using Point = CRoutePoint const&;
// Declared but never defined: the calls appear only inside decltype, which does not evaluate them.
// This one yields a const object and so selects const overloads; the one below selects the mutable
// ones.
template <class T>
T const& cref();
template <class T>
T& ref();

// The order of the alternatives is part of the type, so swapping two of them fails here, as does
// dropping a const.
static_assert(std::is_same<CRoutePoint, boost::variant<boost::shared_ptr<const CPin>,
                                                       boost::shared_ptr<const CRouteTarget>, CBranchPoint>>::value);
static_assert(std::is_constructible<CRouteNetLine, CNotifyManager&, CIDManager&, Point, Point>::value);
// The member pointer type fixes the constness of the function and the reference result, which a
// test by calling could miss.
static_assert(std::is_same<decltype(&CRouteNetLine::GetID), LineId const& (CRouteNetLine::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteNetLine::GetBeginRoutePoint), Point (CRouteNetLine::*)() const>::value);
static_assert(std::is_same<decltype(&CRouteNetLine::GetEndRoutePoint), Point (CRouteNetLine::*)() const>::value);
// Both operands are const, so the comparison must accept const lines.
static_assert(std::is_same<decltype(cref<CRouteNetLine>() == cref<CRouteNetLine>()), bool>::value);
static_assert(std::is_copy_constructible<CRouteNetLine>::value && std::is_copy_assignable<CRouteNetLine>::value);

static_assert(std::is_constructible<CRouteNetLineContainer, CNotifyManager&, CIDManager&>::value);
// The new line is handed back as pointer to const, so callers cannot change it through the result.
static_assert(std::is_same<decltype(&CRouteNetLineContainer::AddRouteNetLine),
                           boost::shared_ptr<const CRouteNetLine> (CRouteNetLineContainer::*)(Point, Point)>::value);
static_assert(std::is_same<decltype(&CRouteNetLineContainer::Clear), void (CRouteNetLineContainer::*)()>::value);
// Begin and end differ by constness, so a call on a suitable object picks the overload.
static_assert(std::is_same<decltype(ref<CRouteNetLineContainer>().RouteNetLineBegin()),
                           CMapValueIterator<CEntityMap<CRouteNetLine>::iterator>>::value);
static_assert(std::is_same<decltype(cref<CRouteNetLineContainer>().RouteNetLineEnd()),
                           CMapValueIterator<CEntityMap<CRouteNetLine>::const_iterator>>::value);
// The identifier is a temporary, so a parameter taken by mutable reference would not compile.
static_assert(std::is_same<decltype(ref<CRouteNetLineContainer>().GetRouteNetLine(LineId(1))),
                           CRouteNetLineContainer::iterator>::value);
static_assert(std::is_same<decltype(cref<CRouteNetLineContainer>().GetRouteNetLine(LineId(1))),
                           CRouteNetLineContainer::const_iterator>::value);

// The mutable net must give mutable containers and the const net const ones, by reference and not
// as copies.
static_assert(std::is_same<decltype(ref<CNet>().GetBranches()), CBranchContainer&>::value);
static_assert(std::is_same<decltype(cref<CNet>().GetBranches()), CBranchContainer const&>::value);
static_assert(std::is_same<decltype(ref<CNet>().GetRouteNetLines()), CRouteNetLineContainer&>::value);
static_assert(std::is_same<decltype(cref<CNet>().GetRouteNetLines()), CRouteNetLineContainer const&>::value);

}  // namespace
