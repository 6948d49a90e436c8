#pragma once

#include <array>

class Canvas;
class OverlayLabel;
class OverlayLine;
class OverlayLineArray;
class OverlayShape;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The control table of the window: every control under its name, arrays by index.
// Form1 fills it from the layout tables; handlers reach the controls only through it.
struct Controls
{
    QWidget *Form1 = nullptr;

    // Tool row
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr; // 初期画面
    QPushButton *Command2 = nullptr; // 終了
    QPushButton *Command3 = nullptr; // メモ
    QPushButton *Command4 = nullptr; // 方眼
    QPushButton *Command5 = nullptr; // 直線
    QPushButton *Command6 = nullptr; // 印刷
    QPushButton *Command7 = nullptr; // 補助線B
    QPushButton *Command8 = nullptr; // 補助線Ａ
    std::array<QRadioButton *, 12> Option1 {}; // pen colours and erasers
    std::array<QRadioButton *, 5> Option2 {}; // line colours
    std::array<QCheckBox *, 7> Check1 {}; // line slots
    std::array<QLabel *, 2> Label4 {};

    // Canvas and its overlays
    Canvas *gamen = nullptr;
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
    std::array<QLabel *, 3> Label9 {}; // group titles
    std::array<QCheckBox *, 2> Check2 {}; // outer, inner readouts
    QCheckBox *Check3 = nullptr; // nonClear
    QCheckBox *Check4 = nullptr; // sum of both
    std::array<QLabel *, 7> Label3 {}; // angle names
    std::array<QLabel *, 10> Label5 {}; // values 0..6, sums 7..9
    std::array<QLabel *, 10> Label6 {}; // degree signs
};
