/*
 * Converts text to int more strictly than strtol does and words the errors for badly formed lists.
 */
#include "platform/host/detail/lists.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace host {

// On false, *value is left as it was.
bool parseInt(const std::string& text, int* value)
{
    std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (digits == text.size())
        return false;
    // strtol alone would skip leading white space and accept a plus sign or trailing text. Here
    // "-12" and "007" pass, while "+5" and "5 " fail.
    for (std::size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    errno = 0;
    long number = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, 3000000000 raises no ERANGE, so the int limits are checked as well.
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    *value = static_cast<int>(number);
    return true;
}

std::string badFormatText(const std::string& what, const std::string& where)
{
    return "Bad format: " + what + " for " + where;
}

std::runtime_error badFormat(const std::string& what, const std::string& where)
{
    return std::runtime_error(badFormatText(what, where));
}

}  // namespace host
