// A seeded whole game written down as text, for tests that pin what a game does: a change of behaviour then shows
// as a changed hash in one reviewed constant, with the trace beside it saying what changed.
#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace Base::MiniGames::test {

class GameTrace {
public:
    /// Starts a new line headed `what` (a moment of the game: "start", "shot", "end").
    GameTrace& Line(std::string_view what) {
        if (!_text.empty())
            _text += '\n';
        _text += what;
        return *this;
    }

    GameTrace& operator<<(std::string_view word) { return Word(word); }
    GameTrace& operator<<(const char* word) { return Word(word); }
    GameTrace& operator<<(const std::string& word) { return Word(word); }
    GameTrace& operator<<(std::integral auto n) { return Word(std::to_string(n)); }
    /// Real numbers go on a grid of 1/100: an arm64 build fuses multiply-adds and so differs in the last bits, which
    /// must not change the trace. (A value just at a grid line can still tip over; none has so far.)
    GameTrace& operator<<(std::floating_point auto v) { return Word(OnGrid(static_cast<double>(v))); }
    GameTrace& operator<<(glm::vec2 p) { return Word(OnGrid(p.x) + "," + OnGrid(p.y)); }
    GameTrace& operator<<(glm::vec3 p) { return Word(OnGrid(p.x) + "," + OnGrid(p.y) + "," + OnGrid(p.z)); }

    const std::string& Text() const { return _text; }
    /// How often `words` stand in the trace ("turn 0", "end game").
    int Count(std::string_view words) const {
        int n = 0;
        for (auto at = _text.find(words); at != std::string::npos; at = _text.find(words, at + 1))
            ++n;
        return n;
    }
    /// FNV-1a, 64 bits, over the text: the same on every platform and compiler.
    uint64_t Hash() const {
        uint64_t h = 14695981039346656037ull;
        for (unsigned char c : _text) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return h;
    }

    static std::string OnGrid(double v) {
        const long long hundredths = std::llround(v * 100.0);
        const long long whole = std::llabs(hundredths);
        char out[32];
        std::snprintf(out, sizeof out, "%s%lld.%02lld", hundredths < 0 ? "-" : "", whole / 100, whole % 100);
        return out;
    }

private:
    GameTrace& Word(std::string_view word) {
        if (!_text.empty() && _text.back() != '\n')
            _text += ' ';
        _text += word;
        return *this;
    }

    std::string _text;
};

/// `trace` hashes to `pinned`; otherwise the failure shows the trace and the hash to pin if the change is meant.
inline ::testing::AssertionResult MatchesPin(const GameTrace& trace, uint64_t pinned) {
    if (trace.Hash() == pinned)
        return ::testing::AssertionSuccess();
    char hashes[96];
    std::snprintf(hashes, sizeof hashes, "pinned 0x%016llx, played 0x%016llx", static_cast<unsigned long long>(pinned),
                  static_cast<unsigned long long>(trace.Hash()));
    return ::testing::AssertionFailure() << "the seeded game no longer plays as pinned (" << hashes
                                         << "); if the change is meant, pin the new hash. It played:\n"
                                         << trace.Text();
}

/// Plays the seeded game twice in this process: the first must hash to `pinned`, the second must play the same, as
/// nothing of one game may outlive its scene. Each of `once` (its turn, its end) must stand in the trace exactly once,
/// so a hash pinned anew after a change still belongs to a game that went as its script meant. Returns the first trace.
inline GameTrace PlayPinnedTwice(const std::function<GameTrace()>& play, uint64_t pinned,
                                 std::initializer_list<std::string_view> once = {}) {
    GameTrace first = play();
    EXPECT_TRUE(MatchesPin(first, pinned));
    for (std::string_view words : once)
        EXPECT_EQ(first.Count(words), 1) << words << " in\n" << first.Text();
    EXPECT_EQ(play().Text(), first.Text()) << "a second game in the same process played differently";
    return first;
}

} // namespace Base::MiniGames::test
