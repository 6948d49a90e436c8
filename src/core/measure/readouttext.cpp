#include "core/measure/readouttext.h"

#include <cstdlib>
#include <string>

std::string ReadoutText(int value)
{
    return (value >= 0 ? " " : "") + std::to_string(value);
}

double ReadoutValue(const std::string &text)
{
    // Blanks may stand anywhere; the number ends at the first character that cannot continue it.
    std::string s;
    s.reserve(text.size());
    for (const char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')
            continue;
        // Bytes of a character beyond ASCII end the number, as any other letter does.
        s.push_back(static_cast<unsigned char>(ch) < 128 ? ch : '\x01');
    }
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9')
                ++j;
            i = j;
        }
    }
    return std::strtod(s.substr(0, i).c_str(), nullptr);
}
