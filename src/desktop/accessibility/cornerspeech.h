#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <vector>

class Canvas;

// What a screen reader speaks of the corners' changes: a corner's new angle (its name) and its
// new place (its description) go out as one message, no more often than every quarter second
// while the corners keep changing, and at once when a gesture ends. A pupil then hears settled
// steps and the final angle, never a queue of stale ones falling behind the pointer.
class CornerSpeech
{
public:
    static constexpr int GapMs = 250;

    explicit CornerSpeech(Canvas *canvas);

    // Corner i changed its angle, its place or both since it was last told.
    void changed(int corner, bool angle, bool place);
    // Tells what changed now, or once the gap since the last message has passed.
    void speak();
    // The gesture ended: what is left is told at once.
    void settle();

private:
    bool waiting() const;
    void tell();

    Canvas *m_canvas;
    std::vector<bool> m_angle, m_place; // waiting to be told, per corner
    QElapsedTimer m_sinceTold;
    QTimer m_later;
};
