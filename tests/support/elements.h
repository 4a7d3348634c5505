#ifndef VEK_TESTS_SUPPORT_ELEMENTS_H
#define VEK_TESTS_SUPPORT_ELEMENTS_H

#include <string>
#include <vector>

#include <tcl/object.h>

namespace vektest {

// The texts of the list's elements, as our list object reads them.
inline std::vector<std::string> Elements(const tcl::CObject& obj)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < obj.size(); ++i)
        out.push_back(obj[i].StringGet());
    return out;
}

}  // namespace vektest

#endif
