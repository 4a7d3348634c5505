/*
 * Turns layer names into numbers and back, and tests whether a layer lies between two bounds given
 * in either order; names are compared only through their numbers.
 */
#include <vek/db/layername.h>

#include <cpp/convert.h>

namespace vek {
namespace db {

namespace {
char const cPrefix[] = "LYR_";
std::string::size_type const cPrefixLength = sizeof(cPrefix) - 1;
}  // namespace

int getLayerInt(const std::string& name)
{
    // The prefix may stand anywhere in the name: LYR_3 and XLYR_3 both give 3, while a name
    // without it gives 1.
    std::string::size_type const at = name.find(cPrefix);
    if (at == std::string::npos)
        return 1;
    return cpp::toInt(name.substr(at + cPrefixLength));
}

std::string getLayerStr(int number) { return cPrefix + cpp::toString(number); }

bool inLayerRange(int layer, int bound1, int bound2)
{
    if (bound1 > bound2)
        return bound2 <= layer && layer <= bound1;
    return bound1 <= layer && layer <= bound2;
}

bool inLayerRange(const std::string& layer, const std::string& bound1, const std::string& bound2)
{
    return inLayerRange(getLayerInt(layer), getLayerInt(bound1), getLayerInt(bound2));
}

}  // namespace db
}  // namespace vek
