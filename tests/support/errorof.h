#ifndef VEK_TESTS_SUPPORT_ERROROF_H
#define VEK_TESTS_SUPPORT_ERROROF_H

#include <stdexcept>
#include <string>

namespace vektest {

// The exact text of the std::runtime_error that f raises, or "" when it raises none.
template <class F>
std::string errorOf(F&& f)
{
    try {
        f();
    } catch (std::runtime_error const& e) {
        return e.what();
    }
    return "";
}

}  // namespace vektest

#endif
