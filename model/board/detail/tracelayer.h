#ifndef VEK_MODEL_BOARD_DETAIL_TRACELAYER_H
#define VEK_MODEL_BOARD_DETAIL_TRACELAYER_H

// A layer name as the board's entities keep it: the text as given, and
// beside it the number that every layer comparison uses.

#include <string>

#include <tcl/object.h>

#include <vek/db/layername.h>

#include "model/base/detail/savelist.h"

namespace vek {
namespace db {
namespace detail {

struct SNamedLayer {
    std::string name;
    // The number of the empty name.
    int number = 1;

    void Set(std::string const& text)
    {
        name = text;
        number = getLayerInt(text);
    }
};

// A required layer name, always written (an empty one as an empty element)
// so that a name written empty still reads back.
template <class R>
auto requiredLayer(char const* key, SNamedLayer R::*member)
{
    return custom(
        [key, member](R& r, tcl::CObject const& list, std::string const&, auto const&) {
            (r.*member).Set(tcl::ListFile::RequireString(key, list));
        },
        [key, member](R const& r, tcl::CObject& out) {
            SScalarField<STextCodec>::Write(out, key, (r.*member).name);
        });
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
