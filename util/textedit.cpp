#include <cpp/textedit.h>

#include <cstring>

namespace cpp {

std::string stripQuotes(const std::string& text)
{
    if (!text.empty() && text.front() == '"' && text.back() == '"')
        return text.size() == 1 ? std::string() : text.substr(1, text.size() - 2);
    return text;
}

bool isValidFileNameChar(char c)
{
    return c == '\0' || std::strchr("\"*/:<>?\\|", c) == nullptr;
}

}  // namespace cpp
