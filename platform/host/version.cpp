/*
 * Parses dotted version texts and orders them number by number. The numbers stay strings of digits
 * without leading zeros, so their length has no integer limit and they compare by size first.
 * Parsing also drops zeros at the end, which makes "1.0" equal to "1".
 */
#include <db/version.h>

#include <algorithm>

#include <cpp/convert.h>

namespace db {

const char* const cVersionKey = "DB_VERSION";

CDatabaseVersion::CDatabaseVersion(const std::string& text) : m_text(text)
{
    if (text.empty())
        return;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type dot = text.find('.', start);
        std::string number = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty part, as in "1..2" or "1.", makes the whole version invalid and discards the
        // numbers read so far.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            m_valid = false;
            m_numbers.clear();
            return;
        }
        // A part of zeros only becomes an empty string, since find_first_not_of then gives npos
        // and everything is erased.
        number.erase(0, number.find_first_not_of('0'));
        m_numbers.push_back(number);
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    while (!m_numbers.empty() && m_numbers.back().empty())
        m_numbers.pop_back();
}

CDatabaseVersion::CDatabaseVersion(int major, int minor)
    : CDatabaseVersion(cpp::toString(major) + "." + cpp::toString(minor))
{
}

int CDatabaseVersion::Compare(const CDatabaseVersion& other) const
{
    static const std::string zero;
    const std::size_t count = std::max(m_numbers.size(), other.m_numbers.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& a = i < m_numbers.size() ? m_numbers[i] : zero;
        const std::string& b = i < other.m_numbers.size() ? other.m_numbers[i] : zero;
        // Without leading zeros the longer number is the larger: "9" comes before "10", though
        // plain text order would say otherwise.
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        if (int order = a.compare(b))
            return order < 0 ? -1 : 1;
    }
    return 0;
}

std::string load_version(const tcl::CObject& object) { return tcl::ListFile::OptionalString(cVersionKey, object); }

}  // namespace db
