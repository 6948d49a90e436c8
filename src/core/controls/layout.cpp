#include "core/controls/layout.h"

namespace {

const FontSpec Value {FontSpec::Gothic, 27.75, false};
const FontSpec Sum {FontSpec::Gothic, 36, false};
const FontSpec Degree {FontSpec::Gothic, 18, true};
const FontSpec Name {FontSpec::Gothic, 21.75, false};
const FontSpec Title {FontSpec::Gothic, 12, true};
const Rgb White = MakeRgb(255, 255, 255);
const char *const DegreeName = "度";

} // namespace

const FontSpec ButtonFont {FontSpec::Gothic, 12, false};

const std::vector<ButtonSpec> &ButtonTable()
{
    static const std::vector<ButtonSpec> table = {
        {&Controls::Command5,
         "直線",
         {248, 8, 57, 33},
         "オンの間は画面の上をドラッグして直線を引きます",
         true},
        {&Controls::Command3,
         "メモ",
         {544, 8, 57, 33},
         "オンの間は画面の上にペンで書き込みます",
         true},
        {&Controls::Command1, "初期画面", {936, 8, 81, 33}, "図形と画面を最初の状態に戻します"},
        {&Controls::Command8,
         "補助線Ａ",
         {864, 56, 81, 33},
         "三角形の辺を延ばす補助線を表示します",
         true},
        {&Controls::Command7,
         "補助線B",
         {864, 96, 81, 33},
         "四角形と三角形の頂点を結ぶ補助線を表示します",
         true},
        {&Controls::Command4, "方眼", {960, 72, 57, 41}, "方眼を表示します", true},
        {&Controls::Command6, "印刷", {864, 648, 57, 25}, "名前を入れて画面を印刷します"},
        {&Controls::Command2, "終了", {936, 640, 81, 33}, "プログラムを終了します"},
    };
    return table;
}

const std::vector<OptionSpec> &OptionTable()
{
    // Index order is not the visual order.
    static const std::vector<OptionSpec> table = {
        {2, 0, "赤", {312, 8, 33, 17}, "直線の色"},    {2, 4, "黄", {352, 8, 33, 17}, "直線の色"},
        {2, 2, "青", {392, 8, 33, 17}, "直線の色"},    {2, 1, "緑", {432, 8, 33, 17}, "直線の色"},
        {2, 3, "黒", {472, 8, 33, 17}, "直線の色"},    {1, 4, "赤", {640, 8, 57, 17}, "太字"},
        {1, 5, "黄", {680, 8, 57, 17}, "太字"},        {1, 6, "青", {720, 8, 57, 17}, "太字"},
        {1, 10, "緑", {760, 8, 57, 17}, "太字"},       {1, 11, "紫", {800, 8, 41, 17}, "太字"},
        {1, 7, "消しゴム", {840, 8, 65, 17}, "太字"},  {1, 0, "赤", {640, 24, 57, 17}, "細字"},
        {1, 1, "黄", {680, 24, 57, 17}, "細字"},       {1, 2, "青", {720, 24, 57, 17}, "細字"},
        {1, 8, "緑", {760, 24, 57, 17}, "細字"},       {1, 9, "紫", {800, 24, 41, 17}, "細字"},
        {1, 3, "消しゴム", {840, 24, 65, 17}, "細字"},
    };
    return table;
}

const std::vector<CheckSpec> &CheckTable()
{
    static const std::vector<CheckSpec> table = [] {
        static const char *digits[] = {"1", "2", "3", "4", "5", "6", "7"};
        static const char *names[]
            = {"直線1", "直線2", "直線3", "直線4", "直線5", "直線6", "直線7"};
        std::vector<CheckSpec> t;
        for (int i = 0; i < 7; ++i)
            t.push_back({CheckSpec::Check1,
                         i,
                         digits[i],
                         {312 + 32 * i, 24, 25, 17},
                         names[i],
                         "チェックをはずすとこの直線を消します"});
        t.push_back({CheckSpec::Check2, 0, "", {888, 176, 25, 25}, "外側の図形の角の和を表示"});
        t.push_back({CheckSpec::Check2, 1, "", {888, 392, 33, 25}, "内側の図形の角の和を表示"});
        // The box is as wide as the mark alone, so its caption never shows.
        t.push_back(
            {CheckSpec::Check4, 0, "Check4", {888, 568, 17, 17}, "２つの図形の角の和を表示"});
        t.push_back({CheckSpec::Check3,
                     0,
                     "nonClear",
                     {936, 616, 73, 25},
                     "画面を消さない nonClear",
                     "チェックすると、頂点を動かしても角の印の跡とメモが残ります"});
        return t;
    }();
    return table;
}

const std::vector<LabelSpec> &LabelTable()
{
    static const std::vector<LabelSpec> table = [] {
        std::vector<LabelSpec> t = {
            {LabelSpec::Label1,
             0,
             "多角形の性質の利用",
             {12, 12, 225, 24},
             {FontSpec::Gothic, 18, true},
             MakeRgb(0, 255, 0),
             true,
             MakeRgb(0, 128, 0)},
            {LabelSpec::Label4, 0, "太字", {608, 10, 26, 12}, {FontSpec::Gothic, 9, true}},
            {LabelSpec::Label4, 1, "細字", {608, 27, 24, 12}, {}},
            {LabelSpec::Label9,
             0,
             "外側の図形の角の和",
             {864, 152, 153, 16},
             Title,
             White,
             true,
             MakeRgb(0, 0, 255)},
            {LabelSpec::Label9,
             1,
             "内側の図形の角の和",
             {864, 368, 153, 16},
             Title,
             White,
             true,
             MakeRgb(0, 128, 0)},
            {LabelSpec::Label9,
             2,
             "２つの図形の角の和",
             {864, 544, 147, 16},
             Title,
             White,
             true,
             MakeRgb(255, 0, 255)},
            {LabelSpec::Label5, 8, "360", {936, 168, 72, 48}, Sum, 0, false, 0, true, true},
            {LabelSpec::Label5, 7, "900", {936, 384, 72, 48}, Sum, 0, false, 0, true, true},
            {LabelSpec::Label5, 9, "1260", {912, 560, 96, 48}, Sum, 0, false, 0, true, true},
            {LabelSpec::Label6,
             8,
             "°",
             {1008, 168, 9, 25},
             Degree,
             0,
             false,
             0,
             false,
             false,
             DegreeName},
            {LabelSpec::Label6,
             7,
             "°",
             {1008, 384, 9, 25},
             Degree,
             0,
             false,
             0,
             false,
             false,
             DegreeName},
            {LabelSpec::Label6,
             9,
             "°",
             {1008, 560, 9, 25},
             Degree,
             0,
             false,
             0,
             false,
             false,
             DegreeName},
        };
        struct Row
        {
            const char *name;
            int width;
            Rgb colour;
        };
        static const Row rows[7] = {
            {"∠Ａ", 50, MakeRgb(192, 192, 0)},   {"∠Ｂ", 52, MakeRgb(255, 0, 255)},
            {"∠Ｃ", 51, MakeRgb(255, 0, 0)},     {"∠Ｄ", 51, MakeRgb(0, 192, 192)},
            {"∠Ｐ", 50, MakeRgb(0, 128, 0)},     {"∠Ｑ", 52, MakeRgb(0, 0, 255)},
            {"∠Ｒ", 51, MakeRgb(128, 128, 128)},
        };
        static const int rowY[7] = {224, 256, 288, 320, 440, 472, 504};
        for (int r = 0; r < 7; ++r) {
            t.push_back({LabelSpec::Label3,
                         r,
                         rows[r].name,
                         {872, rowY[r], rows[r].width, 29},
                         Name,
                         rows[r].colour});
            // "33" is the design's placeholder; the measurement overwrites it before it shows.
            t.push_back({LabelSpec::Label5,
                         r,
                         "33",
                         {968, rowY[r] - 8, 38, 37},
                         Value,
                         0,
                         false,
                         0,
                         true,
                         true});
            t.push_back({LabelSpec::Label6,
                         r,
                         "°",
                         {1008, rowY[r] - 8, 9, 25},
                         Degree,
                         0,
                         false,
                         0,
                         false,
                         false,
                         DegreeName});
        }
        return t;
    }();
    return table;
}

const std::vector<const char *> &TabOrder()
{
    static const std::vector<const char *> order = {
        "Command5",    "Option2(0)", "Option2(4)", "Option2(2)", "Option2(1)", "Option2(3)",
        "Check1(0)",   "Check1(1)",  "Check1(2)",  "Check1(3)",  "Check1(4)",  "Check1(5)",
        "Check1(6)",   "Command3",   "Option1(4)", "Option1(5)", "Option1(6)", "Option1(10)",
        "Option1(11)", "Option1(7)", "Option1(0)", "Option1(1)", "Option1(2)", "Option1(8)",
        "Option1(9)",  "Option1(3)", "Command1",   "gamen",      "Command8",   "Command7",
        "Command4",    "Check2(0)",  "Check2(1)",  "Check4",     "Check3",     "Command6",
        "Command2",
    };
    return order;
}
