// Replacing every occurrence of a pattern, the first one again and again.

#include <cpp/textedit.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace cpp {

namespace {

// Polynomial hashes modulo the prime 2^61 - 1; a match is only a hint that
// the caller then confirms character by character.
constexpr std::uint64_t kModulus = (std::uint64_t(1) << 61) - 1;
constexpr std::uint64_t kBase = 0x1b3a7f2c9e5d4801ull % kModulus;

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    std::uint64_t r = static_cast<std::uint64_t>(p & kModulus) + static_cast<std::uint64_t>(p >> 61);
    return r >= kModulus ? r - kModulus : r;
}

std::uint64_t powMod(std::uint64_t exponent)
{
    std::uint64_t result = 1, square = kBase;
    for (; exponent; exponent >>= 1, square = mulMod(square, square))
        if (exponent & 1)
            result = mulMod(result, square);
    return result;
}

// The hashes of every prefix of a stack, kept up to date as it grows and shrinks.
class CPrefixHashes {
public:
    void clear() { m_hashes.assign(1, 0); }
    void push(std::uint64_t value)
    {
        const std::uint64_t h = mulMod(m_hashes.back(), kBase) + value % kModulus + 1;
        m_hashes.push_back(h >= kModulus ? h - kModulus : h);
    }
    void pop(std::size_t count) { m_hashes.resize(m_hashes.size() - count); }
    std::uint64_t prefix(std::size_t length) const { return m_hashes[length]; }
    // The hash of [begin, end) from the prefix hash of end given by the caller
    // (it may be one the stack no longer holds).
    std::uint64_t range(std::uint64_t endHash, std::size_t begin, std::uint64_t power) const
    {
        const std::uint64_t lower = mulMod(m_hashes[begin], power);
        return endHash >= lower ? endHash - lower : endHash + kModulus - lower;
    }

private:
    std::vector<std::uint64_t> m_hashes{0};
};

// B^length for the few lengths a repeat check asks for in a row.
class CPowerCache {
public:
    std::uint64_t operator()(std::size_t length)
    {
        if (length != m_length) {
            m_length = length;
            m_power = powMod(length);
        }
        return m_power;
    }

private:
    std::size_t m_length = 0;
    std::uint64_t m_power = 1;
};

// Replacing the first occurrence and searching again from the start is the
// same as reading the text once through a pattern matcher that keeps its
// state after every character read: the text before a replaced occurrence
// holds none, so the next one ends in the replacement or after it. The
// occurrence comes off the end of what was read, the replacement goes back in
// front of what is left to read, and the matcher goes on from the state kept
// where the occurrence began. A step costs the length of the replacement, not
// of the text; the matcher's fallbacks stay linear in all, as characters only
// come off at a whole match, the highest state.
//
// What the reading does next depends only on the states kept and on what is
// left to read, two stacks. When, between two moments, it only reworked the
// top of each (down to some depth) and left both tops as they were, neither
// stack shorter, it does the same again from the second moment, and so on for
// ever: the rewriting cannot end. The first moment is taken at doubling step
// counts, which finds every such repeat once the reading is in it. Watching
// starts after some 2 steps per character of the text, so that most
// rewritings keep no hashes.
template <class State>
class CRewriter {
public:
    CRewriter(const std::string& text, const std::string& pattern, const std::string& replacement)
        : m_pattern(pattern), m_replacement(replacement), m_fail(pattern.size(), 0),
          m_pending(text.rbegin(), text.rend()), m_watch(replacement.size() >= pattern.size()),
          m_nextCheckpoint(2 * std::uint64_t(text.size()) + 1024)
    {
        for (std::size_t i = 1, k = 0; i < pattern.size(); ++i) {
            while (k > 0 && pattern[i] != pattern[k])
                k = m_fail[k - 1];
            if (pattern[i] == pattern[k])
                ++k;
            m_fail[i] = static_cast<State>(k);
        }
        m_done.reserve(text.size());
        m_states.reserve(text.size() + 1);
        m_states.push_back(0);
    }

    // False when the rewriting was found to repeat itself for ever.
    bool run()
    {
        const std::size_t n = m_pattern.size();
        for (std::uint64_t step = 1; !m_pending.empty(); ++step) {
            const char c = m_pending.back();
            popPending();
            const State s = advance(m_states.back(), c);
            if (s == n) {
                popDone(n - 1);
                for (auto it = m_replacement.rbegin(); it != m_replacement.rend(); ++it)
                    pushPending(*it);
            } else {
                pushDone(c, s);
            }
            if (!m_watch)
                continue;
            if (m_checkpoint && repeats())
                return false;
            if (step == m_nextCheckpoint) {
                checkpoint();
                m_nextCheckpoint *= 2;
            }
        }
        return true;
    }

    std::string& result() { return m_done; }

private:
    // The matcher state after c, from state s (always short of a whole match).
    State advance(State s, char c) const
    {
        while (s > 0 && m_pattern[s] != c)
            s = m_fail[s - 1];
        return m_pattern[s] == c ? static_cast<State>(s + 1) : s;
    }

    void pushDone(char c, State s)
    {
        m_done.push_back(c);
        m_states.push_back(s);
        if (m_checkpoint)
            m_stateHashes.push(s);
    }

    void popDone(std::size_t count)
    {
        if (count == 0)
            return;
        const std::size_t size = m_states.size();
        if (m_checkpoint) {
            for (std::size_t i = std::min(size, m_minStates); i-- > size - count;)
                m_savedStates.push_back(m_states[i]);
            m_minStates = std::min(m_minStates, size - count);
            m_stateHashes.pop(count);
        }
        m_states.resize(size - count);
        m_done.resize(m_done.size() - count);
    }

    void pushPending(char c)
    {
        m_pending.push_back(c);
        if (m_checkpoint)
            m_pendingHashes.push(static_cast<unsigned char>(c));
    }

    void popPending()
    {
        if (m_checkpoint) {
            const std::size_t top = m_pending.size() - 1;
            if (top < m_minPending) {
                m_savedPending.push_back(m_pending[top]);
                m_minPending = top;
            }
            m_pendingHashes.pop(1);
        }
        m_pending.pop_back();
    }

    void checkpoint()
    {
        if (!m_checkpoint) {
            m_checkpoint = true;
            m_stateHashes.clear();
            for (State s : m_states)
                m_stateHashes.push(s);
            m_pendingHashes.clear();
            for (char c : m_pending)
                m_pendingHashes.push(static_cast<unsigned char>(c));
        }
        m_statesAt = m_minStates = m_states.size();
        m_pendingAt = m_minPending = m_pending.size();
        m_stateHashAt = m_stateHashes.prefix(m_statesAt);
        m_pendingHashAt = m_pendingHashes.prefix(m_pendingAt);
        m_savedStates.clear();
        m_savedPending.clear();
    }

    // Whether the reading since the checkpoint is one round of a repeat: the
    // states from just below the deepest one removed, and the characters left
    // to read down to the deepest one read, are back on top as they were.
    bool repeats()
    {
        const std::size_t states = m_states.size(), pending = m_pending.size();
        if (states < m_statesAt || pending < m_pendingAt)
            return false;
        const std::size_t base = m_minStates - 1;  // the deepest state read, never removed
        const std::size_t stateRun = m_statesAt - base;
        const std::size_t pendingRun = m_pendingAt - m_minPending;
        const std::uint64_t statePower = m_statePower(stateRun);
        if (m_stateHashes.range(m_stateHashAt, base, statePower)
            != m_stateHashes.range(m_stateHashes.prefix(states), states - stateRun, statePower))
            return false;
        const std::uint64_t pendingPower = m_pendingPower(pendingRun);
        if (m_pendingHashes.range(m_pendingHashAt, m_minPending, pendingPower)
            != m_pendingHashes.range(m_pendingHashes.prefix(pending), pending - pendingRun, pendingPower))
            return false;
        if (m_states[states - stateRun] != m_states[base])
            return false;
        for (std::size_t i = 0; i < m_savedStates.size(); ++i)
            if (m_states[states - 1 - i] != m_savedStates[i])
                return false;
        for (std::size_t i = 0; i < m_savedPending.size(); ++i)
            if (m_pending[pending - 1 - i] != m_savedPending[i])
                return false;
        return true;
    }

    const std::string& m_pattern;
    const std::string& m_replacement;
    std::vector<State> m_fail;  // the matcher's fallback for each matched length
    // What is read: its text and, one longer, the matcher state after each prefix.
    std::string m_done;
    std::vector<State> m_states;
    std::string m_pending;  // what is left to read, last character first
    // A replacement shorter than the pattern shrinks the text: no repeat to watch for.
    bool m_watch;
    std::uint64_t m_nextCheckpoint;
    bool m_checkpoint = false;
    CPrefixHashes m_stateHashes, m_pendingHashes;
    // At the checkpoint: the stack sizes and hashes; since then: the smallest
    // sizes, and what was removed below the checkpoint's tops, topmost first.
    std::size_t m_statesAt = 0, m_minStates = 0, m_pendingAt = 0, m_minPending = 0;
    std::uint64_t m_stateHashAt = 0, m_pendingHashAt = 0;
    std::vector<State> m_savedStates;
    std::string m_savedPending;
    CPowerCache m_statePower, m_pendingPower;
};

// Each occurrence replaced once, left to right, the search going on after the
// inserted text.
std::string replaceOnce(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(pattern, from)) != std::string::npos; from = at + pattern.size()) {
        out.append(text, from, at - from);
        out += replacement;
    }
    out.append(text, from, std::string::npos);
    return out;
}

template <class State>
std::string rewrite(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    CRewriter<State> rewriter(text, pattern, replacement);
    if (!rewriter.run())
        return replaceOnce(text, pattern, replacement);
    return std::move(rewriter.result());
}

}  // namespace

std::string replaceAll(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    if (pattern.empty() || text.find(pattern) == std::string::npos)
        return text;
    // The inserted pattern would be found again for ever.
    if (replacement.find(pattern) != std::string::npos)
        return replaceOnce(text, pattern, replacement);
    if (pattern.size() < std::numeric_limits<std::uint32_t>::max())
        return rewrite<std::uint32_t>(text, pattern, replacement);
    return rewrite<std::size_t>(text, pattern, replacement);
}

}  // namespace cpp
