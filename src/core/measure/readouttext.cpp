#include "core/measure/readouttext.h"

#include <cstdlib>
#include <string>

QString ReadoutText(int value)
{
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value);
}

double ReadoutValue(const QString &text)
{
    // Blanks may stand anywhere; the number ends at the first character that cannot continue it.
    std::string s;
    s.reserve(text.size());
    for (QChar ch : text) {
        if (ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r')
            continue;
        s.push_back(ch.unicode() < 128 ? static_cast<char>(ch.unicode()) : '\x01');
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
