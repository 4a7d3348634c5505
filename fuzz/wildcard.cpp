// cpp::matchWildcard against a plain transcription of its steps: recursion at
// every "*", the next alternative searched from where the match failed. The
// answer of a pattern position against a text position never changes, so
// the transcription keeps each answer and stays polynomial.
//
// Input: one byte (bit 0: case-sensitive; the rest picks where the pattern
// ends), then the pattern and the text.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <cpp/convert.h>

#include "fuzz/check.h"

namespace {

using vekfuzz::shown;

// Longer patterns and texts only cost time; the speed of the real matcher on
// long ones is measured elsewhere.
const std::size_t cMaxLength = 200;

class CTranscription {
public:
    CTranscription(const std::string& pattern, const std::string& text, bool caseSensitive)
        : m_p(pattern), m_t(text), m_case(caseSensitive),
          m_answers((pattern.size() + 1) * (text.size() + 1), eUnknown) {}

    bool Matches()
    {
        if (m_p == "[]" && m_t.empty())
            return true;
        return match(0, 0);
    }

private:
    enum EAnswer : char { eUnknown, eNo, eYes };

    static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    static bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    bool same(char a, char b) const { return m_case ? a == b : upper(a) == upper(b); }

    static bool between(char c, char x, char y)
    {
        const signed char s = static_cast<signed char>(c);
        const signed char a = static_cast<signed char>(x);
        const signed char b = static_cast<signed char>(y);
        return (a <= s && s <= b) || (b <= s && s <= a);
    }

    // The class whose "[" is at pp against c: whether it matches, and the
    // position after its "]" (npos when it never closes).
    bool inClass(std::size_t pp, char c, std::size_t& after) const
    {
        std::size_t i = pp + 1;
        bool matched = false;
        while (!matched && i < m_p.size() && m_p[i] != ']') {
            if (i + 2 < m_p.size() && m_p[i + 1] == '-') {
                const char x = m_p[i], y = m_p[i + 2];
                matched = between(c, x, y) ||
                          (!m_case && letter(c) && letter(x) && letter(y) && between(upper(c), upper(x), upper(y)));
                i += 3;
            } else {
                matched = same(m_p[i], c);
                ++i;
            }
        }
        after = m_p.find(']', i);
        if (after == std::string::npos)
            return false;
        ++after;
        return matched;
    }

    bool match(std::size_t pp, std::size_t tp)
    {
        char& answer = m_answers[pp * (m_t.size() + 1) + tp];
        if (answer == eUnknown)
            answer = walk(pp, tp) ? eYes : eNo;
        return answer == eYes;
    }

    bool walk(std::size_t pp, std::size_t tp)
    {
        for (;;) {
            if (pp == m_p.size())
                return tp == m_t.size();
            const char c = m_p[pp];
            const bool textLeft = tp < m_t.size();
            bool next = false;  // on to the next alternative
            if (c == '*') {
                if (match(pp + 1, tp))
                    return true;
                if (textLeft)
                    ++tp;
                else
                    next = true;
            } else if (c == ',') {
                if (!textLeft)
                    return true;
                tp = 0;
                ++pp;
            } else if (!textLeft) {
                next = true;
            } else if (c == '?') {
                ++pp;
                ++tp;
            } else if (c == '[') {
                std::size_t after = 0;
                if (inClass(pp, m_t[tp], after)) {
                    pp = after;
                    ++tp;
                } else {
                    next = true;
                }
            } else if (same(c, m_t[tp])) {
                ++pp;
                ++tp;
            } else {
                next = true;
            }
            if (next) {
                const std::size_t comma = m_p.find(',', pp);
                if (comma == std::string::npos)
                    return false;
                pp = comma + 1;
                tp = 0;
            }
        }
    }

    const std::string& m_p;
    const std::string& m_t;
    bool m_case;
    std::vector<char> m_answers;
};

}  // namespace

void vekfuzz::fuzzOne(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const bool caseSensitive = data[0] & 1;
    const std::string rest = vekfuzz::bytes(data + 1, size - 1);
    const std::size_t split = std::min<std::size_t>(data[0] >> 1, rest.size());
    const std::string pattern = rest.substr(0, std::min(split, cMaxLength));
    const std::string text = rest.substr(split, cMaxLength);
    const bool expected = CTranscription(pattern, text, caseSensitive).Matches();
    if (cpp::matchWildcard(pattern, text, caseSensitive) != expected)
        vekfuzz::fail(std::string("matchWildcard is not ") + (expected ? "true" : "false"),
                      shown(pattern) + ", " + shown(text) + (caseSensitive ? ", case" : ", no case"));
}
