#pragma once

#include "core/speech/cornerpacing.h"

#include <QElapsedTimer>
#include <QTimer>

class Canvas;

// Speaks the corners' changes at the pace CornerPacing decides: each message is the corner's
// name (its angle) and its description (its place) changed, raised on the corner's interface.
// This keeps the clock and the timer the pacing asks for.
class CornerSpeech
{
public:
    static constexpr int GapMs = int(CornerPacing::GapMs);

    explicit CornerSpeech(Canvas *canvas);

    // Corner i changed its angle, its place or both since it was last told.
    void changed(int corner, bool angle, bool place) { m_pacing.changed(corner, angle, place); }
    // Tells what changed now, or once the gap since the last message has passed.
    void speak();
    // The gesture ended: what is left is told at once.
    void settle();

private:
    void follow(const CornerPacing::Step &step);

    Canvas *m_canvas;
    CornerPacing m_pacing;
    QElapsedTimer m_clock;
    QTimer m_later;
};
