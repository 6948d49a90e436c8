#pragma once

#include "core/base/geometry.h"

#include <algorithm>
#include <functional>
#include <vector>

// Gathers changed pixel runs, row by row, into rectangles that stay narrow: a run joins the
// rectangle it touches in the row above unless that would widen it by more than a little, so a
// moving slanted edge becomes a chain of small boxes instead of its bounding box. A steep edge
// changes a pixel only every few rows, so a box may reach over a few unchanged rows.
class RectGatherer
{
public:
    static constexpr int Slack = 16;
    static constexpr int RowGap = 8;

    explicit RectGatherer(const std::function<void(const Rect &)> &report) : m_report(report) { }
    ~RectGatherer()
    {
        for (const Box &b : m_open)
            reportBox(b);
    }
    void run(int y, int x1, int x2)
    {
        for (Box &b : m_open) {
            if (b.bottom < y - RowGap)
                continue;
            if (x1 > b.right + 1 || x2 < b.left - 1)
                continue;
            // Wider than its widest run by more than the slack, a box covers mostly pixels
            // that did not change.
            const int left = std::min(b.left, x1), right = std::max(b.right, x2);
            const int widest = std::max(b.widest, x2 - x1 + 1);
            if (right - left + 1 > widest + Slack)
                continue;
            b.left = left;
            b.right = right;
            b.bottom = y;
            b.widest = widest;
            return;
        }
        m_open.push_back({x1, x2, y, y, x2 - x1 + 1});
    }
    void row(int y)
    {
        // Boxes that did not reach the row above are finished.
        auto done = std::remove_if(m_open.begin(), m_open.end(), [&](const Box &b) {
            if (b.bottom >= y - RowGap)
                return false;
            reportBox(b);
            return true;
        });
        m_open.erase(done, m_open.end());
    }

private:
    struct Box
    {
        int left, right, top, bottom;
        int widest; // the widest run it holds
    };
    void reportBox(const Box &b) { m_report(Rect::fromCorners(b.left, b.top, b.right, b.bottom)); }
    const std::function<void(const Rect &)> &m_report;
    std::vector<Box> m_open;
};
