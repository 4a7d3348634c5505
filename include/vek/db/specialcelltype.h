#ifndef VEK_DB_SPECIALCELLTYPE_H
#define VEK_DB_SPECIALCELLTYPE_H

#include <vek/db/enumvalue.h>

namespace vek {
namespace db {

namespace detail {
struct SSpecialCellTypeValues {
    enum Values : int {
        Signal = 0,
        RingGround = 1,
        CoreGround = 2,
        RingPower = 3,
        CorePower = 4,
        Corner = 5,
        Filler = 6,
        Breaker = 7
    };

protected:
    static constexpr Values cDefault = Signal;
    static const EnumTextTable& textTable();
};
}  // namespace detail

// The kind of a special cell; its texts are the enumerator names.
class CSpecialCellType : public CEnumValue<CSpecialCellType, detail::SSpecialCellTypeValues> {
public:
    static constexpr Values CDefaultValue = cDefault;

    using CEnumValue::CEnumValue;
};

}  // namespace db
}  // namespace vek

#endif
