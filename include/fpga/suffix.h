#ifndef FPGA_SUFFIX_H
#define FPGA_SUFFIX_H

// Names of the two signals of a differential pair.

#include <string>

#include <res/profile.h>

namespace fpga {

// The profile section that may override the suffixes: entry 1 the positive,
// entry 2 the negative one.
extern const char* const cSuffixSection;  // "Fpga"

// The suffix that ends the positive (true) or negative (false) signal of a pair:
// the profile's text when it is set and not empty, else "_P" or "_N".
std::string GetDefaultSuffix(const res::CProfile& profile, bool positive);

}  // namespace fpga

#endif
