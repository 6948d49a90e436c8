#include "core/print/jobtitle.h"

#include <algorithm>

namespace {

bool continuesCodePoint(char octet)
{
    return (static_cast<unsigned char>(octet) & 0xC0) == 0x80;
}

} // namespace

std::string CutUtf8(const std::string &text, std::size_t octets,
                    const std::vector<std::size_t> &characterEnds)
{
    if (text.size() <= octets)
        return text;
    std::size_t end = 0;
    if (characterEnds.empty()) {
        end = octets;
        while (end > 0 && continuesCodePoint(text[end]))
            --end;
    } else {
        const auto after = std::upper_bound(characterEnds.begin(), characterEnds.end(), octets);
        if (after != characterEnds.begin())
            end = *(after - 1);
    }
    return text.substr(0, end);
}

std::string JobTitle(const std::string &name, const std::vector<std::size_t> &characterEnds)
{
    return CutUtf8(name, JobTitleOctets, characterEnds);
}
