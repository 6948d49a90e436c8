#pragma once

#include <cstdint>

// Full screen by key. The window system answers a change of state some time after it is
// asked, and quick presses overtake its answers: the state it reports just after a press may
// answer an earlier one. For a short while after a press the next press therefore turns the
// state last asked for, not the one shown, so each press counts once; after that, what is
// shown counts (the desktop's own controls may have changed it).
class FullScreenToggle
{
public:
    // How long the window system may take to answer, in milliseconds.
    static constexpr std::int64_t AnswerTime = 500;

    // Whether full screen is what the user wants now, given what is shown at this time.
    bool wanted(bool shown, std::int64_t now) const
    {
        return m_askedAt >= 0 && now - m_askedAt < AnswerTime ? m_asked : shown;
    }
    // The state to ask for at a press of the key.
    bool press(bool shown, std::int64_t now) { return ask(!wanted(shown, now), now); }
    // The state to ask for when leaving full screen (Escape).
    bool leave(std::int64_t now) { return ask(false, now); }

private:
    bool ask(bool fullScreen, std::int64_t now)
    {
        m_asked = fullScreen;
        m_askedAt = now;
        return fullScreen;
    }
    bool m_asked = false;
    std::int64_t m_askedAt = -1;
};
