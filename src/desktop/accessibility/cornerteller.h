#pragma once

class Canvas;
class CanvasCorners;

// Makes the canvas tell these corners to a screen reader and mark the one chosen from the
// keyboard; null: no corners any more (call it so before the corners go). The canvas takes
// them again after every change of its picture: the focus mark follows the chosen corner, a
// moved corner reports its new place at once, and a changed angle or place is spoken at the
// pace of speech (CornerSpeech).
void TellCorners(Canvas *canvas, const CanvasCorners *corners);

// The corners a canvas tells, null for none.
const CanvasCorners *CornersOf(const Canvas *canvas);
