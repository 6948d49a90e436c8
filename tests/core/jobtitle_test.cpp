// Cutting a job's title to what the print system takes: at the last character end within the
// limit, or between code points where the face names no character ends.
#include "core/print/jobtitle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ends = std::vector<std::size_t>;

// The ends of characters each the given number of octets long.
Ends endsOf(std::initializer_list<std::size_t> sizes)
{
    Ends ends;
    std::size_t at = 0;
    for (std::size_t s : sizes)
        ends.push_back(at += s);
    return ends;
}

std::string repeated(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

struct CutCase
{
    const char *what;
    std::string text;
    std::size_t octets;
    Ends ends;
    std::string cut;
};

TEST(CutUtf8, CutsAtTheLastCharacterEndWithin)
{
    const std::string kanji = "漢"; // three octets
    const std::string e = "e\xCC\x81"; // e and a combining acute: one character of three octets
    const CutCase cases[] = {
        {"short: whole, ends or not", "名前", 255, {}, "名前"},
        {"exactly the limit", std::string(255, 'a'), 255, {}, std::string(255, 'a')},
        {"an end at the limit", "abcd", 3, endsOf({1, 1, 1, 1}), "abc"},
        {"an end short of the limit", "ab" + e, 4, endsOf({1, 1, 3}), "ab"},
        {"kanji across the limit", repeated(kanji, 3), 8, endsOf({3, 3, 3}), repeated(kanji, 2)},
        {"one character longer than the limit", repeated(e, 2), 2, endsOf({3, 3}), ""},
        {"no ends: between code points", repeated(kanji, 3), 8, {}, repeated(kanji, 2)},
        {"no ends: a four-octet code point", "a\xF0\x9F\x91\x8D", 4, {}, "a"},
        {"no ends: the cut on a boundary", "ab漢", 2, {}, "ab"},
        {"no ends: a mark goes off its letter", "a" + e, 2, {}, "ae"},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CutUtf8(c.text, c.octets, c.ends), c.cut);
    }
}

TEST(JobTitle, TakesAtMostWhatThePrintSystemTakes)
{
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"; // 11 octets
    const std::string name = std::string(250, 'a') + family;
    Ends ends;
    for (std::size_t i = 1; i <= 250; ++i)
        ends.push_back(i);
    ends.push_back(261);
    EXPECT_EQ(JobTitle(name, ends), std::string(250, 'a'));
    EXPECT_EQ(JobTitle(std::string(256, 'a'), {}), std::string(JobTitleOctets, 'a'));
    EXPECT_EQ(JobTitle("名前：山田", {}), "名前：山田");
}

} // namespace
