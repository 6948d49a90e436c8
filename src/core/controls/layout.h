#pragma once

#include "core/base/fontspec.h"
#include "core/base/geometry.h"
#include "core/base/rgb.h"
#include "core/controls/controls.h"

#include <vector>

// The window's layout as data: one table per area. Places are window pixels, sizes as
// designed; fonts name a face and a size in points (Dialog: the dialog font). Captions and
// names are UTF-8.

// Names and descriptions are what a screen reader says for the control; the caption is its
// name where none is given.
struct ButtonSpec
{
    Control *Controls::*member;
    const char *caption;
    Rect place;
    const char *description = nullptr;
    bool switchesMode = false; // bold while its tool or display is on
};

struct OptionSpec
{
    int array; // 1 or 2
    int index;
    const char *caption;
    Rect place;
    const char *group; // what the colour is for: the name is the group and the caption
};

struct CheckSpec
{
    enum Array { Check1, Check2, Check3, Check4 } array;
    int index;
    const char *caption;
    Rect place;
    const char *name;
    const char *description = nullptr;
};

struct LabelSpec
{
    enum Array { Label1, Label3, Label4, Label5, Label6, Label9 } array;
    int index;
    const char *caption;
    Rect place;
    FontSpec font;
    Rgb text = MakeRgb(0, 0, 0);
    bool hasBackground = false;
    Rgb background = 0;
    bool autoSize = true;
    bool alignRight = false;
    const char *name = nullptr; // where the text does not read well aloud
};

// Every button of the window uses the same face and size.
extern const FontSpec ButtonFont;
// The window's dialog font, for every control without a font of its own.
constexpr double DialogFontPoints = 9;

const std::vector<ButtonSpec> &ButtonTable();
const std::vector<OptionSpec> &OptionTable();
const std::vector<CheckSpec> &CheckTable();
const std::vector<LabelSpec> &LabelTable();

// The order Tab visits the controls, by their names: the tool row left to right, the canvas
// below it, then the panel beside it top to bottom.
const std::vector<const char *> &TabOrder();

constexpr Rgb WindowColour = MakeRgb(192, 255, 192);
constexpr Rect CanvasPlace {8, 48, 846, 630};
constexpr int ClientWidth = 1024;
constexpr int ClientHeight = 687;
// What start-up sets as the window's caption; "Form1" is the design's, until then.
constexpr const char *WindowCaption = "平行と合同の利用　by Orsath";
