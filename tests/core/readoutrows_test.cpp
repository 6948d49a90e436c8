#include "core/speech/readoutrows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::string nameOf(const ControlRef &c)
{
    return c.index < 0 ? c.name : c.name + "(" + std::to_string(c.index) + ")";
}

// Every value and degree sign of the panel is read in exactly one row, beside what it belongs
// to: an angle after its name, a sum after the box that shows it, under its title.
TEST(ReadoutRows, EveryReadoutOnceInItsRow)
{
    const auto &rows = ReadoutRows();
    ASSERT_EQ(rows.size(), 10u);
    std::map<std::string, int> seen;
    for (const auto &row : rows)
        for (const ControlRef &c : row)
            ++seen[nameOf(c)];
    for (const auto &[name, count] : seen)
        EXPECT_EQ(count, 1) << name;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(seen.count("Label5(" + std::to_string(i) + ")"), 1u) << i;
        EXPECT_EQ(seen.count("Label6(" + std::to_string(i) + ")"), 1u) << i;
    }
    struct Sum
    {
        int title;
        ControlRef box;
        int value;
    };
    const Sum sums[] = {{0, {"Check2", 0}, 8}, {1, {"Check2", 1}, 7}, {2, {"Check4", -1}, 9}};
    for (int s = 0; s < 3; ++s) {
        const std::vector<ControlRef> expected = {{"Label9", sums[s].title},
                                                  sums[s].box,
                                                  {"Label5", sums[s].value},
                                                  {"Label6", sums[s].value}};
        EXPECT_EQ(rows[s], expected) << s;
    }
    for (int i = 0; i < 7; ++i) {
        const std::vector<ControlRef> expected = {{"Label3", i}, {"Label5", i}, {"Label6", i}};
        EXPECT_EQ(rows[3 + i], expected) << i;
    }
}

} // namespace
