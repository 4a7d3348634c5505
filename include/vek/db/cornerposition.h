#ifndef VEK_DB_CORNERPOSITION_H
#define VEK_DB_CORNERPOSITION_H

#include <vek/db/enumvalue.h>

namespace vek {
namespace db {

namespace detail {
struct SCornerPositionValues {
    enum Values : int { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, All = 4 };

protected:
    static constexpr Values cDefault = All;
    static const EnumTextTable& textTable();
};
}  // namespace detail

// A corner of a rectangle, or All of them (the default); its texts are the enumerator names.
class CCornerPosition : public CEnumValue<CCornerPosition, detail::SCornerPositionValues> {
public:
    using CEnumValue::CEnumValue;
};

}  // namespace db
}  // namespace vek

#endif
