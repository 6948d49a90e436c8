#include "web/jsontext.h"

#include <algorithm>
#include <cmath>

void JsonText::separate()
{
    if (!m_first)
        m_text += ',';
    m_first = false;
}

JsonText &JsonText::open(char bracket)
{
    separate();
    m_text += bracket;
    m_first = true;
    return *this;
}

JsonText &JsonText::close(char bracket)
{
    m_text += bracket;
    m_first = false;
    return *this;
}

JsonText &JsonText::key(const char *name)
{
    value(name);
    m_text += ':';
    m_first = true; // the value after a name takes no comma
    return *this;
}

JsonText &JsonText::value(const std::string &text)
{
    separate();
    m_text += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            m_text += "\\u00";
            m_text += hex[u >> 4];
            m_text += hex[u & 15];
        } else {
            m_text += c; // UTF-8 passes as it is
        }
    }
    m_text += '"';
    return *this;
}

// Without printf's floating point, which would grow the module by a tenth: the table's numbers
// are whole (places, sizes, colours) or a few decimals (points such as 21.75), written exactly.
static void writeNumber(std::string &out, double number)
{
    if (number < 0) {
        out += '-';
        number = -number;
    }
    double scale = 1;
    int places = 0;
    // The fewest decimals that give this double back (at most 15).
    while (places < 15 && std::nearbyint(number * scale) / scale != number) {
        scale *= 10;
        ++places;
    }
    std::string digits;
    for (auto whole = static_cast<unsigned long long>(std::nearbyint(number * scale));
         whole > 0 || digits.empty(); whole /= 10)
        digits.insert(digits.begin(), char('0' + whole % 10));
    if (places == 0) {
        out += digits;
        return;
    }
    const std::string padded
        = std::string(std::size_t(std::max(0, places + 1 - int(digits.size()))), '0') + digits;
    out.append(padded, 0, padded.size() - places);
    out += '.';
    out.append(padded, padded.size() - places, std::string::npos);
}

JsonText &JsonText::value(double number)
{
    separate();
    // Numbers past 2^63 or not finite are no place nor size: null, as JSON.stringify writes.
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
        m_text += "null";
    else
        writeNumber(m_text, number);
    return *this;
}

JsonText &JsonText::value(bool truth)
{
    separate();
    m_text += truth ? "true" : "false";
    return *this;
}

JsonText &JsonText::null()
{
    separate();
    m_text += "null";
    return *this;
}
