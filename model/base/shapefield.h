#ifndef VEK_MODEL_BASE_SHAPEFIELD_H
#define VEK_MODEL_BASE_SHAPEFIELD_H

// A shape as one row of a list format: read with the shape reader under the
// row's keyword (an absent keyword gives an empty shape), written as the one
// element the shape writer gives for that keyword, an empty one included.

#include <string>

#include <tcl/object.h>

#include <vek/db/shape.h>

#include "model/base/detail/savelist.h"

namespace vek {
namespace db {
namespace detail {

struct SShapeField {
    template <class Marks>
    static bool Read(CShape& value, tcl::CObject const& list, std::string const& key, EPresence,
                     std::string const&, Marks const&)
    {
        // Assigned whole, so a failing shape leaves the old one.
        value = CShape(list, key);
        return true;
    }
    static void Write(tcl::CObject& out, std::string const& key, CShape const& value)
    {
        out.push_back(value.GetSaveRepresentation(key));
    }
};

template <class R>
CField<R, CShape, SShapeField> shape(char const* key, CShape R::*member)
{
    return {key, member, EPresence::eOptional};
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
