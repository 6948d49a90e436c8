#include "core/speech/spokencorners.h"

#include "core/figure/formstate.h"

#include <cmath>
#include <cstdlib>

namespace {

const char *const CornerNames[]
    = {"頂点Ａ", "頂点Ｂ", "頂点Ｃ", "頂点Ｄ", "頂点Ｐ", "頂点Ｑ", "頂点Ｒ"};
constexpr int NamedCorners = int(sizeof CornerNames / sizeof CornerNames[0]);

std::string trimmed(const std::string &text)
{
    const char *blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A whole number, or 0 for anything else: readouts hold nothing else.
int wholeNumber(const std::string &text)
{
    if (text.empty())
        return 0;
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && value >= -100000 && value <= 100000 ? int(value) : 0;
}

} // namespace

int LessonCornerCount(const FormState &s)
{
    return s.QuadCount + s.TriCount;
}

SpokenCorner LessonCorner(const FormState &s, int i, const std::string *shownReadout)
{
    SpokenCorner c;
    if (i < 0 || i >= LessonCornerCount(s) || i >= NamedCorners || s.QuadCount > FormState::QuadSize
        || s.TriCount > FormState::TriSize)
        return c;
    c.name = CornerNames[i];
    const bool quad = i < s.QuadCount;
    const int p = quad ? i : i - s.QuadCount;
    c.position = quad ? PointF {s.QuadX[p], s.QuadY[p]} : PointF {s.TriX[p], s.TriY[p]};
    if (shownReadout) {
        const std::string shown = trimmed(*shownReadout);
        c.valueText = shown + "度";
        c.value = wholeNumber(shown);
    }
    return c;
}

std::string CornerSpokenName(const SpokenCorner &c)
{
    return c.valueText.empty() ? c.name : c.name + ' ' + c.valueText;
}

std::string CornerPlaceText(const SpokenCorner &c)
{
    return "x " + std::to_string(std::lround(c.position.x)) + "、y "
        + std::to_string(std::lround(c.position.y));
}
