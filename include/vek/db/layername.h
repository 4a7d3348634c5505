#ifndef VEK_DB_LAYERNAME_H
#define VEK_DB_LAYERNAME_H

// Board layers are named "LYR_" and a decimal number; layers compare by number.

#include <string>

namespace vek {
namespace db {

// The number after the first "LYR_" in the name (leading blanks, a sign and
// the digits that follow; 0 without digits); 1 when the name has no "LYR_".
int getLayerInt(const std::string& name);
// "LYR_" and the decimal number.
std::string getLayerStr(int number);
// Whether layer lies between the two bounds, both inclusive, in either order.
bool inLayerRange(int layer, int bound1, int bound2);
// The same on layer names, through getLayerInt.
bool inLayerRange(const std::string& layer, const std::string& bound1, const std::string& bound2);

}  // namespace db
}  // namespace vek

#endif
