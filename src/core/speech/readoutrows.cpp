#include "core/speech/readoutrows.h"

const std::vector<std::vector<ControlRef>> &ReadoutRows()
{
    static const std::vector<std::vector<ControlRef>> rows = [] {
        std::vector<std::vector<ControlRef>> r = {
            {{"Label9", 0}, {"Check2", 0}, {"Label5", 8}, {"Label6", 8}},
            {{"Label9", 1}, {"Check2", 1}, {"Label5", 7}, {"Label6", 7}},
            {{"Label9", 2}, {"Check4", -1}, {"Label5", 9}, {"Label6", 9}},
        };
        for (int i = 0; i < 7; ++i)
            r.push_back({{"Label3", i}, {"Label5", i}, {"Label6", i}});
        return r;
    }();
    return rows;
}
