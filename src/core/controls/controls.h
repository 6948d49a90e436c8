#pragma once

#include <array>
#include <memory>
#include <vector>

class Control;
class LessonCanvas;
class OverlayLabel;
class OverlayLine;
class OverlayLineArray;
class OverlayShape;

// The control table of the window: every control under its name, arrays by index.
// It is built from the layout tables; handlers reach the controls only through it, and each
// face makes its widgets from it.
struct Controls
{
    Control *Form1 = nullptr;

    // Tool row
    Control *Label1 = nullptr;
    Control *Command1 = nullptr; // 初期画面
    Control *Command2 = nullptr; // 終了
    Control *Command3 = nullptr; // メモ
    Control *Command4 = nullptr; // 方眼
    Control *Command5 = nullptr; // 直線
    Control *Command6 = nullptr; // 印刷
    Control *Command7 = nullptr; // 補助線B
    Control *Command8 = nullptr; // 補助線Ａ
    std::array<Control *, 12> Option1 {}; // pen colours and erasers
    std::array<Control *, 5> Option2 {}; // line colours
    std::array<Control *, 7> Check1 {}; // line slots
    std::array<Control *, 2> Label4 {};

    // Canvas and its overlays
    LessonCanvas *gamen = nullptr;
    std::array<OverlayLine *, 4> Line1 {}; // sides of ABCD
    std::array<OverlayLine *, 3> Line5 {}; // sides of PQR
    std::array<OverlayLine *, 7> Line4 {}; // user and auxiliary lines
    OverlayLineArray *Line2 = nullptr; // horizontal grid, grown at start-up
    OverlayLineArray *Line3 = nullptr; // vertical grid, grown at start-up
    std::array<OverlayLabel *, 4> Label2 {}; // letters A..D
    std::array<OverlayLabel *, 3> Label8 {}; // letters P..R
    OverlayLabel *Label7 = nullptr; // the printed name
    OverlayShape *Shape1 = nullptr; // eraser cursor
    // The keyboard's crosshair: a white band under a dark bar, across and upright.
    std::array<OverlayLine *, 2> KeyCrossBand {};
    std::array<OverlayLine *, 2> KeyCrossBar {};

    // Readout and command panel
    std::array<Control *, 3> Label9 {}; // group titles
    std::array<Control *, 2> Check2 {}; // outer, inner readouts
    Control *Check3 = nullptr; // nonClear
    Control *Check4 = nullptr; // sum of both
    std::array<Control *, 7> Label3 {}; // angle names
    std::array<Control *, 10> Label5 {}; // values 0..6, sums 7..9
    std::array<Control *, 10> Label6 {}; // degree signs

    // Every control above but the canvas's overlays, in the order the table was built.
    std::vector<Control *> all;
    // The seventeen option buttons, one choice.
    std::vector<Control *> options;
    std::vector<std::unique_ptr<Control>> owned;
};
