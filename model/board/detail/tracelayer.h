#ifndef VEK_MODEL_BOARD_DETAIL_TRACELAYER_H
#define VEK_MODEL_BOARD_DETAIL_TRACELAYER_H

// A layer name as traces and vias keep it: the text as given, and beside it
// the number that every layer comparison uses.

#include <string>

#include <vek/db/layername.h>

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

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
