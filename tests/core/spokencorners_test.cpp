#include "core/figure/formstate.h"
#include "core/speech/picturesummary.h"
#include "core/speech/spokencorners.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

void PrintTo(const SpokenCorner &c, std::ostream *os)
{
    *os << '{' << c.name << " at " << c.position.x << ", " << c.position.y << " \"" << c.valueText
        << "\" " << c.value << '}';
}

namespace {

// The figures as start-up leaves them.
FormState startFigures()
{
    FormState s;
    s.QuadCount = FormState::QuadSize;
    s.TriCount = FormState::TriSize;
    InitFigures(s);
    return s;
}

TEST(SpokenCorners, EveryCornerByItsLetterAtItsVertex)
{
    FormState s = startFigures();
    s.QuadX[2] = 300.6f;
    s.QuadY[2] = 120.4f;
    s.TriX[1] = -12.5f;
    s.TriY[1] = 700.5f;
    ASSERT_EQ(LessonCornerCount(s), 7);
    const char *names[] = {"頂点Ａ", "頂点Ｂ", "頂点Ｃ", "頂点Ｄ", "頂点Ｐ", "頂点Ｑ", "頂点Ｒ"};
    for (int i = 0; i < 7; ++i) {
        const SpokenCorner c = LessonCorner(s, i, nullptr);
        EXPECT_EQ(c.name, names[i]);
        const PointF at
            = i < 4 ? PointF {s.QuadX[i], s.QuadY[i]} : PointF {s.TriX[i - 4], s.TriY[i - 4]};
        EXPECT_EQ(c.position, at) << i;
        EXPECT_EQ(c.valueText, "");
        EXPECT_EQ(CornerSpokenName(c), names[i]); // a hidden angle is not told
    }
    EXPECT_EQ(CornerPlaceText(LessonCorner(s, 2, nullptr)), "x 301、y 120");
    // Rounded half away from zero, as the canvas's pixels are counted.
    EXPECT_EQ(CornerPlaceText(LessonCorner(s, 5, nullptr)), "x -13、y 701");
}

TEST(SpokenCorners, OutOfRangeIsNoCorner)
{
    const FormState s = startFigures();
    for (int i : {-1, 7, 100})
        EXPECT_EQ(LessonCorner(s, i, nullptr), SpokenCorner {}) << i;
    FormState none;
    EXPECT_EQ(LessonCornerCount(none), 0);
    EXPECT_EQ(LessonCorner(none, 0, nullptr), SpokenCorner {});
}

struct AngleRow
{
    std::string readout;
    std::string valueText;
    int value;
    std::string spoken;
};

class SpokenAngle : public testing::TestWithParam<AngleRow>
{
};

// The angle is told as the readout row shows it, with its degree sign.
TEST_P(SpokenAngle, IsTheShownReadout)
{
    const FormState s = startFigures();
    const AngleRow &row = GetParam();
    const SpokenCorner c = LessonCorner(s, 1, &row.readout);
    EXPECT_EQ(c.valueText, row.valueText);
    EXPECT_EQ(c.value, row.value);
    EXPECT_EQ(CornerSpokenName(c), row.spoken);
}

INSTANTIATE_TEST_SUITE_P(Readouts, SpokenAngle,
                         testing::Values(AngleRow {" 95", "95度", 95, "頂点Ｂ 95度"},
                                         AngleRow {" 0", "0度", 0, "頂点Ｂ 0度"},
                                         AngleRow {"-45", "-45度", -45, "頂点Ｂ -45度"},
                                         AngleRow {" 360 ", "360度", 360, "頂点Ｂ 360度"},
                                         AngleRow {"", "度", 0, "頂点Ｂ 度"}));

TEST(SpokenCorners, EqualWhenTheSameIsTold)
{
    const FormState s = startFigures();
    const std::string shown = " 95";
    SpokenCorner a = LessonCorner(s, 0, &shown), b = a;
    b.value = 7; // follows the text; not told on its own
    EXPECT_EQ(a, b);
    b.position.x += 0.25;
    EXPECT_NE(a, b);
    EXPECT_NE(a, LessonCorner(s, 0, nullptr));
}

struct SummaryRow
{
    const char *name;
    int memo, line, aux, grid, lines;
    bool ink;
    std::string summary;
};

class PictureSummaryRow : public testing::TestWithParam<SummaryRow>
{
};

TEST_P(PictureSummaryRow, SaysWhatThePictureHolds)
{
    const SummaryRow &row = GetParam();
    FormState s = startFigures();
    s.MemoMode = row.memo;
    s.LineMode = row.line;
    s.AuxMode = row.aux;
    s.GridShown = row.grid;
    EXPECT_EQ(PictureSummary(s, row.lines, row.ink), row.summary);
}

const SummaryRow Summaries[] = {
    {"Start", 0, 0, 0, 0, 0, false, "道具 なし、直線 0本、方眼 非表示、メモ なし。"},
    {"Pen", 1, 0, 0, 0, 0, true, "道具 メモ、直線 0本、方眼 非表示、メモ あり。"},
    {"LineTool", 0, 1, 0, 0, 3, false, "道具 直線、直線 3本、方眼 非表示、メモ なし。"},
    // Should both be set, the line tool is the one said.
    {"LineBeforePen", 1, 1, 0, 0, 1, false, "道具 直線、直線 1本、方眼 非表示、メモ なし。"},
    {"AuxA", 0, 0, 2, 0, 2, false, "道具 なし、補助線Ａ 表示、直線 2本、方眼 非表示、メモ なし。"},
    {"AuxB", 0, 0, 1, 0, 2, false, "道具 なし、補助線B 表示、直線 2本、方眼 非表示、メモ なし。"},
    {"Grid", 0, 0, 0, 1, 7, true, "道具 なし、直線 7本、方眼 表示、メモ あり。"},
};

INSTANTIATE_TEST_SUITE_P(Pictures, PictureSummaryRow, testing::ValuesIn(Summaries),
                         [](const testing::TestParamInfo<SummaryRow> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
