#include <cpp/convert.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(Wildcard, Table)
{
    // pattern, text, caseSensitive, matches
    struct Case { const char* pattern; const char* text; bool cs; bool match; };
    const Case cases[] = {
        {"*", "", true, true}, {"[]", "", true, true}, {"[]", "a", true, false},
        {"a,b", "b", true, true}, {"a,b", "a", true, true}, {"a,b", "c", true, false},
        {"A*", "abc", true, false}, {"A*", "abc", false, true},
        {"*.cpp,*.h", "a.h", true, true}, {"*.cpp,*.h", "a.cpp", true, true},
        {"*.cpp,*.h", "a.hpp", true, false}, {"PIN?", "pin1", false, true},
        {"PIN?", "pin1", true, false}, {"PIN?", "PIN", true, false}, {"PIN?", "PIN12", true, false},
        {"[a-c]x", "Bx", false, true}, {"[a-c]x", "Bx", true, false}, {"[c-a]x", "bx", true, true},
        {"[abc]", "b", true, true}, {"[abc]", "d", true, false}, {"[aB]", "b", false, true},
        {"[a-c", "a", true, false}, {"x[", "x", true, false}, {"[", "", true, false},
        {"[a-]", "a", true, false},   // "a-]" is a range: the class never closes
        {"[-a]", "-", true, true},    // no "-" second: two single characters
        {"", "", true, true}, {"", "a", true, false}, {"a", "", true, false},
        {"ab", "abc", true, false}, {"ab,abc", "abc", true, true}, {"abc,ab", "ab", true, true},
        {"a*,x", "abc", true, true}, {"a*b*c", "axxbyyc", true, true}, {"a*b*c", "axxbyy", true, false},
        {"*a", "bbba", true, true}, {"?*?", "a", true, false}, {"?*?", "ab", true, true},
        {",", "", true, true}, {",", "a", true, false}, {"x,", "", true, true},
        {"a,", "a", true, true}, {"*,b", "", true, true}, {"[A-Z]*", "net", false, true},
        {"[^a]", "^", true, true},    // no negation
        {"\\*", "\\x", true, true},   // no escapes
        {"[0-9][0-9]", "42", true, true}, {"[a-z]", "_", false, false},
        {"[\x80-\xff]", "\x90", true, true},  // signed order: -128..-1
        {"[\x01-\x80]", "\x90", true, true},  // 1 down to -128
        {"[\x01-\x80]", "a", true, false},
        // a failed class goes on to the "," after its "[", inside the class or not
        {"[,*", ".", true, true}, {"[abc,*.h", "a.h", true, true}, {"[x,]", "]", true, true},
        {"[,", "", true, true}, {"[,", "a", true, false}, {"[a,]x", "]x", true, true},
        {"[a,b]x", "b]x", true, false},  // the class took "b": its "," is not tried {"x[y,z", "z", true, true}, {"[a-c,z", "z", true, true},
        {"[a,z", "a", true, false},   // the class never closes, so "a" is never taken
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, cpp::matchWildcard(c.pattern, c.text, c.cs))
            << c.pattern << " / " << c.text << " / " << c.cs;
}

TEST(Wildcard, ManyStarsStayFast)
{
    // Plain backtracking over every star is exponential here.
    std::string pattern;
    for (int i = 0; i < 40; ++i)
        pattern += "*a";
    pattern += "*b";
    std::string text(200, 'a');
    EXPECT_FALSE(cpp::matchWildcard(pattern, text, true));
    EXPECT_TRUE(cpp::matchWildcard(pattern, text + "b", true));
    EXPECT_TRUE(cpp::matchWildcard(pattern + ",*", text, true));
}

}  // namespace

namespace {

TEST(Wildcard, LongPatternsAndTextsStayLinear)
{
    // A star per pattern position against a text of the same length: trying
    // every star again for every text position takes cubic time.
    std::string pattern;
    for (int i = 0; i < 1000; ++i)
        pattern += "*a";
    const std::string text(1000, 'a');
    EXPECT_FALSE(cpp::matchWildcard(pattern, text + "b", true));
    EXPECT_TRUE(cpp::matchWildcard(pattern, text, true));
    EXPECT_TRUE(cpp::matchWildcard(pattern + "*b", text + "b", true));

    // Recursing once per star would run out of stack here.
    const std::string stars(300000, '*');
    EXPECT_TRUE(cpp::matchWildcard(stars + "b", "ab", true));
    EXPECT_FALSE(cpp::matchWildcard(stars + "b", "aa", true));
    EXPECT_TRUE(cpp::matchWildcard(stars + "c," + stars + "a", "aa", true));

    // Many alternatives, each tried from the start of the text.
    std::string alternatives;
    for (int i = 0; i < 5000; ++i)
        alternatives += "*x" + std::to_string(i) + ",";
    EXPECT_TRUE(cpp::matchWildcard(alternatives + "*y", "aaay", true));
    EXPECT_TRUE(cpp::matchWildcard(alternatives, "ax4999", true));
    EXPECT_FALSE(cpp::matchWildcard(alternatives + "z", "ax5000", true));
}

}  // namespace

namespace {

// The matching steps as they are given, trying every "*" recursively and each
// alternative by scanning on to the next ",": exponential, for small cases.
class CStepMatcher {
public:
    CStepMatcher(const std::string& pattern, const std::string& text, bool caseSensitive)
        : m_p(pattern), m_t(text), m_case(caseSensitive) {}

    bool matches() { return (m_p == "[]" && m_t.empty()) || walk(0, 0); }

private:
    static char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
    static bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool between(char c, char a, char b)
    {
        signed char s = static_cast<signed char>(c), x = static_cast<signed char>(a), y = static_cast<signed char>(b);
        return (x <= s && s <= y) || (y <= s && s <= x);
    }
    bool same(char a, char b) const { return m_case ? a == b : upper(a) == upper(b); }

    // The class whose items start at pp against c; after: past its "]".
    bool inClass(std::size_t pp, char c, std::size_t& after) const
    {
        const std::size_t n = m_p.size();
        bool hit = false;
        while (!hit && pp < n && m_p[pp] != ']') {
            if (n - pp >= 3 && m_p[pp + 1] == '-') {
                const char lo = m_p[pp], hi = m_p[pp + 2];
                hit = between(c, lo, hi)
                    || (!m_case && letter(c) && letter(lo) && letter(hi) && between(upper(c), upper(lo), upper(hi)));
                pp += 3;
            } else {
                hit = same(m_p[pp], c);
                ++pp;
            }
        }
        const std::size_t close = m_p.find(']', pp);
        if (close == std::string::npos)
            return false;
        after = close + 1;
        return hit;
    }

    bool nextAlternative(std::size_t pp)
    {
        const std::size_t comma = m_p.find(',', pp);
        return comma != std::string::npos && walk(comma + 1, 0);
    }

    bool walk(std::size_t pp, std::size_t tp)
    {
        for (;;) {
            if (pp == m_p.size())
                return tp == m_t.size();
            const bool textLeft = tp < m_t.size();
            std::size_t after = 0;
            switch (m_p[pp]) {
            case '*':
                if (walk(pp + 1, tp))
                    return true;
                if (!textLeft)
                    return nextAlternative(pp);
                ++tp;
                break;
            case ',':
                if (!textLeft)
                    return true;
                tp = 0;
                ++pp;
                break;
            case '?':
                if (!textLeft)
                    return nextAlternative(pp);
                ++pp;
                ++tp;
                break;
            case '[':
                if (!textLeft || !inClass(pp + 1, m_t[tp], after))
                    return nextAlternative(pp);
                pp = after;
                ++tp;
                break;
            default:
                if (!textLeft || !same(m_p[pp], m_t[tp]))
                    return nextAlternative(pp);
                ++pp;
                ++tp;
            }
        }
    }

    const std::string& m_p;
    const std::string& m_t;
    bool m_case;
};

TEST(Wildcard, AgreesWithTheStepsOnRandomCases)
{
    // Characters that make up classes, ranges and alternatives, and a letter
    // in both cases; the texts also hold the class characters.
    const std::string patternChars = "ab*?[]-,A";
    const std::string textChars = "abAB-],";
    std::mt19937 random(20261231);
    auto pick = [&](const std::string& from, std::size_t maxLength) {
        std::string s(random() % (maxLength + 1), ' ');
        for (char& c : s)
            c = from[random() % from.size()];
        return s;
    };
    int failures = 0;
    for (int i = 0; i < 150000 && failures < 10; ++i) {
        const std::string pattern = pick(patternChars, 9);
        const std::string text = pick(textChars, 5);
        const bool cs = random() % 2 == 0;
        const bool expected = CStepMatcher(pattern, text, cs).matches();
        if (expected != cpp::matchWildcard(pattern, text, cs)) {
            ++failures;
            ADD_FAILURE() << "'" << pattern << "' / '" << text << "' / " << cs << ": expected " << expected;
        }
    }
}

}  // namespace
