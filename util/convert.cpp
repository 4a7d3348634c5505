#include <cpp/convert.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <type_traits>

namespace cpp {

namespace {

// strtol saturates on overflow, as the Windows atoi/atol do; glibc's atoi
// would wrap, so the int result is clamped here.
long leadingLong(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

template <class T>
std::string printed(const char* format, T value)
{
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, format, value);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

template <class T>
std::string streamed(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Only the ASCII letters fold; every other character keeps its value.
template <class Ch>
long foldLower(Ch c)
{
    long v = static_cast<long>(static_cast<typename std::make_unsigned<Ch>::type>(c));
    return (v >= 'A' && v <= 'Z') ? v + ('a' - 'A') : v;
}

template <class Ch>
int compareFolded(const Ch* a, std::size_t na, const Ch* b, std::size_t nb)
{
    std::size_t n = na < nb ? na : nb;
    for (std::size_t i = 0; i < n; ++i) {
        long d = foldLower(a[i]) - foldLower(b[i]);
        if (d != 0)
            return d < 0 ? (d < INT_MIN ? INT_MIN : static_cast<int>(d))
                         : (d > INT_MAX ? INT_MAX : static_cast<int>(d));
    }
    if (na == nb)
        return 0;
    return na < nb ? -1 : 1;
}

template <class Ch>
int compareFolded(const std::basic_string<Ch>& a, const std::basic_string<Ch>& b)
{
    return compareFolded(a.data(), a.size(), b.data(), b.size());
}

}  // namespace

int toInt(const std::string& text)
{
    long v = leadingLong(text);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

long toLong(const std::string& text) { return leadingLong(text); }

std::string toString(int value) { return printed("%d", value); }
std::string toString(long value) { return printed("%ld", value); }
std::string toString(unsigned int value) { return streamed(value); }

int compareNoCase(const std::string& a, const std::string& b) { return compareFolded(a, b); }
int compareNoCase(const char* a, const std::string& b) { return compareFolded(std::string(a), b); }
int compareNoCase(const std::string& a, const char* b) { return compareFolded(a, std::string(b)); }
int compareNoCase(const char* a, const char* b) { return compareFolded(std::string(a), std::string(b)); }
int compareNoCase(const std::wstring& a, const std::wstring& b) { return compareFolded(a, b); }
int compareNoCase(const wchar_t* a, const std::wstring& b) { return compareFolded(std::wstring(a), b); }
int compareNoCase(const std::wstring& a, const wchar_t* b) { return compareFolded(a, std::wstring(b)); }
int compareNoCase(const wchar_t* a, const wchar_t* b) { return compareFolded(std::wstring(a), std::wstring(b)); }

bool equalNoCase(const std::string& a, const std::string& b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const char* a, const std::string& b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const std::string& a, const char* b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const char* a, const char* b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const std::wstring& a, const std::wstring& b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const wchar_t* a, const std::wstring& b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const std::wstring& a, const wchar_t* b) { return compareNoCase(a, b) == 0; }
bool equalNoCase(const wchar_t* a, const wchar_t* b) { return compareNoCase(a, b) == 0; }

}  // namespace cpp
