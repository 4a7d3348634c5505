/*
 * Takes the suffix from the profile's section, entry 1 for positive and 2 for negative, with
 * built-in defaults.
 */
#include <fpga/suffix.h>

namespace fpga {

const char* const cSuffixSection = "Fpga";

std::string GetDefaultSuffix(const res::CProfile& profile, bool positive)
{
    const std::string& text = profile.ConfigurationGet(cSuffixSection).StringGet(positive ? 1 : 2);
    if (!text.empty())
        return text;
    return positive ? "_P" : "_N";
}

}  // namespace fpga
