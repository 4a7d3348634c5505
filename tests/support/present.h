#ifndef VEK_TESTS_SUPPORT_PRESENT_H
#define VEK_TESTS_SUPPORT_PRESENT_H

namespace vektest {

// Takes the members named in its call, so that a compile-only check fails the
// build when one is missing or has another form.
template <class... M>
void present(M...)
{
}

}  // namespace vektest

#endif
