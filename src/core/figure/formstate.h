#pragma once

#include <cstdint>

// Everything the window's handlers share. One instance lives as long as the window;
// start-up, the scene rebuild and the reset bring it to its start values.
//
// Vertex arrays carry one element more than the figure has corners: the last element
// always repeats element 0, so side k runs from element k to element k + 1 without wrapping.
struct FormState
{
    static constexpr int QuadSize = 4;
    static constexpr int TriSize = 3;

    // Canvas pixels; whole numbers at the start, single precision once dragged.
    float QuadX[QuadSize + 1] = {};
    float QuadY[QuadSize + 1] = {};
    float TriX[TriSize + 1] = {};
    float TriY[TriSize + 1] = {};

    int QuadCount = 0;
    std::int16_t TriCount = 0;

    // Directions in degrees (0 right, 90 up the screen). Element [count] is never written.
    double QuadDirNext[QuadSize + 1] = {};
    double QuadDirPrev[QuadSize + 1] = {};
    // TriDirPrev[0], TriDirNext[1] and TriDirNext[2] hold single-precision values:
    // the measurement rounds them through float when it stores them.
    double TriDirNext[TriSize + 1] = {};
    double TriDirPrev[TriSize + 1] = {};

    double FanMidDir = 0; // working value of the angle-mark pass

    int QuadPick = 0; // 1-based, 0 = none
    std::int16_t TriPick = 0; // 1-based, 0 = none
    float LastX = 0;
    float LastY = 0;
    // The corner chosen from the keyboard: 1..4 the quadrilateral's, 5..7 the triangle's;
    // 0 = none.
    int KeyPick = 0;
    // The keyboard's pointer while the memo pen or the line tool is on, a crosshair on the
    // focused canvas that the arrows move (canvas pixels, kept on the canvas); KeyGesture is
    // 1 while a stroke or a line that the keys began is held.
    float KeyX = 423;
    float KeyY = 315;
    int KeyGesture = 0;

    int MemoMode = 0;
    int PenDown = 0;
    int PenColor = 0; // palette index
    int LineMode = 0;
    int LineDragging = 0;
    int LineCount = 0; // 1-based slot of the next straight line, 0 = none free
    int LineColor = 0; // palette index
    int AuxMode = 0; // 0 none, 1 auxiliary line B, 2 auxiliary line A
    int GridShown = 0;
    int OuterShown = 0;
    int InnerShown = 0;
    int Printing = 0; // 1 from the name's confirmation until the print job has ended
};

// Puts both figures at their start positions, closing copies included. Touches nothing else.
void InitFigures(FormState &s);
