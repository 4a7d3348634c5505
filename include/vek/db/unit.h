#ifndef VEK_DB_UNIT_H
#define VEK_DB_UNIT_H

#include <vek/db/enumvalue.h>

namespace vek {
namespace db {

namespace detail {
struct SUnitValues {
    enum Values : int { NM = 0, UM = 1, MM = 2, CM = 3, TH = 4, IN = 5 };

protected:
    static constexpr Values cDefault = NM;
    static const EnumTextTable& textTable();
};
}  // namespace detail

// A length unit, with the unit names as its texts ("NM", "UM", "MM", "CM", "TH", "IN").
class CUnit : public CEnumValue<CUnit, detail::SUnitValues> {
public:
    static constexpr Values CDefaultValue = cDefault;

    using CEnumValue::CEnumValue;

    // value in unit from, expressed in unit to (through nanometres: multiplied first,
    // divided second); a unit outside the table counts as one nanometre.
    static double Convert(CUnit const& from, CUnit const& to, double value);
};

}  // namespace db
}  // namespace vek

#endif
