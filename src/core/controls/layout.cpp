#include "core/controls/layout.h"


namespace {

const FontSpec Value {FontSpec::Gothic, 27.75, false};
const FontSpec Sum {FontSpec::Gothic, 36, false};
const FontSpec Degree {FontSpec::Gothic, 18, true};
const FontSpec Name {FontSpec::Gothic, 21.75, false};
const FontSpec Title {FontSpec::Gothic, 12, true};
const QRgb White = qRgb(255, 255, 255);
const char16_t *const DegreeName = u"度";

} // namespace

const FontSpec ButtonFont {FontSpec::Gothic, 12, false};

const std::vector<ButtonSpec> &ButtonTable()
{
    static const std::vector<ButtonSpec> table = {
        {&Controls::Command5,
         u"直線",
         {248, 8, 57, 33},
         u"オンの間は画面の上をドラッグして直線を引きます",
         true},
        {&Controls::Command3,
         u"メモ",
         {544, 8, 57, 33},
         u"オンの間は画面の上にペンで書き込みます",
         true},
        {&Controls::Command1, u"初期画面", {936, 8, 81, 33}, u"図形と画面を最初の状態に戻します"},
        {&Controls::Command8,
         u"補助線Ａ",
         {864, 56, 81, 33},
         u"三角形の辺を延ばす補助線を表示します",
         true},
        {&Controls::Command7,
         u"補助線B",
         {864, 96, 81, 33},
         u"四角形と三角形の頂点を結ぶ補助線を表示します",
         true},
        {&Controls::Command4, u"方眼", {960, 72, 57, 41}, u"方眼を表示します", true},
        {&Controls::Command6, u"印刷", {864, 648, 57, 25}, u"名前を入れて画面を印刷します"},
        {&Controls::Command2, u"終了", {936, 640, 81, 33}, u"プログラムを終了します"},
    };
    return table;
}

const std::vector<OptionSpec> &OptionTable()
{
    // Index order is not the visual order.
    static const std::vector<OptionSpec> table = {
        {2, 0, u"赤", {312, 8, 33, 17}, u"直線の色"},
        {2, 4, u"黄", {352, 8, 33, 17}, u"直線の色"},
        {2, 2, u"青", {392, 8, 33, 17}, u"直線の色"},
        {2, 1, u"緑", {432, 8, 33, 17}, u"直線の色"},
        {2, 3, u"黒", {472, 8, 33, 17}, u"直線の色"},
        {1, 4, u"赤", {640, 8, 57, 17}, u"太字"},
        {1, 5, u"黄", {680, 8, 57, 17}, u"太字"},
        {1, 6, u"青", {720, 8, 57, 17}, u"太字"},
        {1, 10, u"緑", {760, 8, 57, 17}, u"太字"},
        {1, 11, u"紫", {800, 8, 41, 17}, u"太字"},
        {1, 7, u"消しゴム", {840, 8, 65, 17}, u"太字"},
        {1, 0, u"赤", {640, 24, 57, 17}, u"細字"},
        {1, 1, u"黄", {680, 24, 57, 17}, u"細字"},
        {1, 2, u"青", {720, 24, 57, 17}, u"細字"},
        {1, 8, u"緑", {760, 24, 57, 17}, u"細字"},
        {1, 9, u"紫", {800, 24, 41, 17}, u"細字"},
        {1, 3, u"消しゴム", {840, 24, 65, 17}, u"細字"},
    };
    return table;
}

const std::vector<CheckSpec> &CheckTable()
{
    static const std::vector<CheckSpec> table = [] {
        static const char16_t *digits[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7"};
        static const char16_t *names[]
            = {u"直線1", u"直線2", u"直線3", u"直線4", u"直線5", u"直線6", u"直線7"};
        std::vector<CheckSpec> t;
        for (int i = 0; i < 7; ++i)
            t.push_back({CheckSpec::Check1,
                         i,
                         digits[i],
                         {312 + 32 * i, 24, 25, 17},
                         names[i],
                         u"チェックをはずすとこの直線を消します"});
        t.push_back({CheckSpec::Check2, 0, u"", {888, 176, 25, 25}, u"外側の図形の角の和を表示"});
        t.push_back({CheckSpec::Check2, 1, u"", {888, 392, 33, 25}, u"内側の図形の角の和を表示"});
        // The box is as wide as the mark alone, so its caption never shows.
        t.push_back(
            {CheckSpec::Check4, 0, u"Check4", {888, 568, 17, 17}, u"２つの図形の角の和を表示"});
        t.push_back({CheckSpec::Check3,
                     0,
                     u"nonClear",
                     {936, 616, 73, 25},
                     u"画面を消さない nonClear",
                     u"チェックすると、頂点を動かしても角の印の跡とメモが残ります"});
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
             u"多角形の性質の利用",
             {12, 12, 225, 24},
             {FontSpec::Gothic, 18, true},
             qRgb(0, 255, 0),
             true,
             qRgb(0, 128, 0)},
            {LabelSpec::Label4, 0, u"太字", {608, 10, 26, 12}, {FontSpec::Gothic, 9, true}},
            {LabelSpec::Label4, 1, u"細字", {608, 27, 24, 12}, {}},
            {LabelSpec::Label9,
             0,
             u"外側の図形の角の和",
             {864, 152, 153, 16},
             Title,
             White,
             true,
             qRgb(0, 0, 255)},
            {LabelSpec::Label9,
             1,
             u"内側の図形の角の和",
             {864, 368, 153, 16},
             Title,
             White,
             true,
             qRgb(0, 128, 0)},
            {LabelSpec::Label9,
             2,
             u"２つの図形の角の和",
             {864, 544, 147, 16},
             Title,
             White,
             true,
             qRgb(255, 0, 255)},
            {LabelSpec::Label5, 8, u"360", {936, 168, 72, 48}, Sum, 0, false, 0, true, true},
            {LabelSpec::Label5, 7, u"900", {936, 384, 72, 48}, Sum, 0, false, 0, true, true},
            {LabelSpec::Label5, 9, u"1260", {912, 560, 96, 48}, Sum, 0, false, 0, true, true},
            {LabelSpec::Label6,
             8,
             u"°",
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
             u"°",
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
             u"°",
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
            const char16_t *name;
            int width;
            QRgb colour;
        };
        static const Row rows[7] = {
            {u"∠Ａ", 50, qRgb(192, 192, 0)},   {u"∠Ｂ", 52, qRgb(255, 0, 255)},
            {u"∠Ｃ", 51, qRgb(255, 0, 0)},     {u"∠Ｄ", 51, qRgb(0, 192, 192)},
            {u"∠Ｐ", 50, qRgb(0, 128, 0)},     {u"∠Ｑ", 52, qRgb(0, 0, 255)},
            {u"∠Ｒ", 51, qRgb(128, 128, 128)},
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
                         u"33",
                         {968, rowY[r] - 8, 38, 37},
                         Value,
                         0,
                         false,
                         0,
                         true,
                         true});
            t.push_back({LabelSpec::Label6,
                         r,
                         u"°",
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

QLabel *&LabelControl(Controls &ui, const LabelSpec &spec)
{
    const int index = spec.index;
    switch (spec.array) {
    case LabelSpec::Label1:
        return ui.Label1;
    case LabelSpec::Label3:
        return ui.Label3[index];
    case LabelSpec::Label4:
        return ui.Label4[index];
    case LabelSpec::Label5:
        return ui.Label5[index];
    case LabelSpec::Label6:
        return ui.Label6[index];
    case LabelSpec::Label9:
        break;
    }
    return ui.Label9[index];
}

QCheckBox *&CheckControl(Controls &ui, const CheckSpec &spec)
{
    switch (spec.array) {
    case CheckSpec::Check1:
        return ui.Check1[spec.index];
    case CheckSpec::Check2:
        return ui.Check2[spec.index];
    case CheckSpec::Check3:
        return ui.Check3;
    case CheckSpec::Check4:
        break;
    }
    return ui.Check4;
}

QRadioButton *&OptionControl(Controls &ui, const OptionSpec &spec)
{
    return spec.array == 1 ? ui.Option1[spec.index] : ui.Option2[spec.index];
}
