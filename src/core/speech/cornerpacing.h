#pragma once

#include <cstdint>
#include <vector>

// What of one corner is to be told: its new angle (its name), its new place (its
// description), or both.
struct CornerNews
{
    int corner = 0;
    bool angle = false;
    bool place = false;

    friend bool operator==(const CornerNews &a, const CornerNews &b)
    {
        return a.corner == b.corner && a.angle == b.angle && a.place == b.place;
    }
};

// The pace at which a screen reader hears the corners' changes: what changed goes out as one
// message, no more often than every GapMs while the corners keep changing, and at once when a
// gesture ends. A pupil then hears settled steps and the final angle, never a queue of stale
// ones falling behind the pointer.
//
// Times are milliseconds of one steady clock, given by the caller; the face keeps the clock
// and the timer, and comes back through due() when a wait it was asked for has run out.
class CornerPacing
{
public:
    static constexpr std::int64_t GapMs = 250;

    // What to do now: tell these corners (in their order), and, when waitMs is 0 or more,
    // come back through due() after that long.
    struct Step
    {
        std::vector<CornerNews> tell;
        std::int64_t waitMs = -1;
    };

    // Corner i changed its angle, its place or both since it was last told.
    void changed(int corner, bool angle, bool place);
    // After changes: tells them now, or asks for a wait until the gap since the last message
    // has passed (once: a wait already asked for stands).
    Step speak(std::int64_t now);
    // The gesture ended: what is waiting is told at once.
    Step settle(std::int64_t now);
    // The wait asked for has run out.
    Step due(std::int64_t now);

    bool waiting() const;

private:
    Step tell(std::int64_t now);

    std::vector<bool> m_angle, m_place; // waiting to be told, per corner
    bool m_told = false; // a message has gone out, at m_toldAt
    std::int64_t m_toldAt = 0;
    bool m_waitAsked = false;
};
