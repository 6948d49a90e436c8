#include "core/canvas/finepicture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace {

constexpr std::uint32_t White = 0xffffffffu;

bool byRow(const Rect &a, const Rect &b)
{
    return a.top() < b.top();
}

inline bool contains(const std::uint32_t *values, int n, std::uint32_t v)
{
    for (int i = 0; i < n; ++i)
        if (values[i] == v)
            return true;
    return false;
}

// One canvas pixel of the shown picture, with the box of what it changed.
class Composer
{
public:
    Composer(const PixelImage &one, const PixelImage &fine, PixelImage &out, const FineGrid &xs,
             const FineGrid &ys)
        : m_oneBits(one.constBits()), m_oneStride(one.width()), m_xs(xs), m_ys(ys),
          m_w(one.width()), m_h(one.height()), m_fine(fine.constBits()), m_fineStride(fine.width()),
          m_out(out.bits()), m_outStride(out.width())
    {
    }

    // Whether the canvas pixel lies inside a region at scale 1 (its neighbourhood is one
    // colour), where the finer drawing has no say.
    bool inside(int x, int y) const
    {
        const std::uint32_t own = at(x, y);
        if (x > 0 && y > 0 && x < m_w - 1 && y < m_h - 1) {
            // Away from the image's edges, as nearly every pixel is: no bounds to look after.
            const std::uint32_t *mid = line(y) + x, *up = mid - m_oneStride,
                                *down = mid + m_oneStride;
            return ((up[-1] ^ own) | (up[0] ^ own) | (up[1] ^ own) | (mid[-1] ^ own)
                    | (mid[1] ^ own) | (down[-1] ^ own) | (down[0] ^ own) | (down[1] ^ own))
                == 0;
        }
        const int xl = std::max(x - 1, 0), xr = std::min(x + 1, m_w - 1);
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, m_h - 1); ++ny) {
            const std::uint32_t *row = line(ny);
            for (int nx = xl; nx <= xr; ++nx)
                if (row[nx] != own)
                    return false;
        }
        return true;
    }

    void compose(int x, int y)
    {
        const std::uint32_t own = at(x, y);
        const int fx0 = m_xs.first(x), fx1 = m_xs.end(x), fy0 = m_ys.first(y), fy1 = m_ys.end(y);
        std::uint32_t around[9];
        const int n = gather(x, y, own, around);
        if (n == 1) {
            paint(fx0, fx1, fy0, fy1, own);
            return;
        }
        bool kept = false, any = false;
        for (int fy = fy0; fy < fy1; ++fy) {
            const std::uint32_t *src = m_fine + fy * m_fineStride;
            std::uint32_t *dst = m_out + fy * m_outStride;
            for (int fx = fx0; fx < fx1; ++fx) {
                const std::uint32_t c = src[fx];
                std::uint32_t v = own;
                if (c == own)
                    kept = true;
                else if (contains(around, n, c))
                    v = c;
                any |= dst[fx] != v;
                dst[fx] = v;
            }
        }
        if (any)
            wrote(fx0, fx1, fy0, fy1);
        // White is the ground, not a region that could be lost.
        if (!kept && own != White)
            paint(fx0, fx1, fy0, fy1, own);
    }

    // The box of what changed since the last call, if anything did.
    bool take(Rect &box)
    {
        if (m_right < 0)
            return false;
        box = Rect::fromCorners(m_left, m_top, m_right, m_bottom);
        m_left = m_top = INT32_MAX;
        m_right = m_bottom = -1;
        return true;
    }

private:
    // The colours of the neighbourhood at scale 1, each once, the pixel's own first.
    int gather(int x, int y, std::uint32_t own, std::uint32_t *around) const
    {
        around[0] = own;
        int n = 1;
        if (x > 0 && y > 0 && x < m_w - 1 && y < m_h - 1) {
            const std::uint32_t *mid = line(y) + x, *up = mid - m_oneStride,
                                *down = mid + m_oneStride;
            const std::uint32_t v[8]
                = {up[-1], up[0], up[1], mid[-1], mid[1], down[-1], down[0], down[1]};
            // Most neighbourhoods hold one colour or two: those without a search of the set.
            int i = 0;
            while (i < 8 && v[i] == own)
                ++i;
            if (i == 8)
                return 1;
            const std::uint32_t other = v[i];
            around[n++] = other;
            for (++i; i < 8; ++i) {
                const std::uint32_t c = v[i];
                if (c != own && c != other && !contains(around + 2, n - 2, c))
                    around[n++] = c;
            }
            return n;
        }
        const int xl = std::max(x - 1, 0), xr = std::min(x + 1, m_w - 1);
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, m_h - 1); ++ny) {
            const std::uint32_t *row = line(ny);
            for (int nx = xl; nx <= xr; ++nx)
                if (!contains(around, n, row[nx]))
                    around[n++] = row[nx];
        }
        return n;
    }

    const std::uint32_t *line(int y) const { return m_oneBits + y * m_oneStride; }
    std::uint32_t at(int x, int y) const { return line(y)[x]; }
    void wrote(int fx0, int fx1, int fy0, int fy1)
    {
        m_left = std::min(m_left, fx0);
        m_right = std::max(m_right, fx1 - 1);
        m_top = std::min(m_top, fy0);
        m_bottom = std::max(m_bottom, fy1 - 1);
    }
    void paint(int fx0, int fx1, int fy0, int fy1, std::uint32_t colour)
    {
        bool any = false;
        for (int fy = fy0; fy < fy1; ++fy) {
            std::uint32_t *dst = m_out + fy * m_outStride;
            for (int fx = fx0; fx < fx1; ++fx) {
                any |= dst[fx] != colour;
                dst[fx] = colour;
            }
        }
        if (any)
            wrote(fx0, fx1, fy0, fy1);
    }

    const std::uint32_t *m_oneBits;
    const std::ptrdiff_t m_oneStride;
    const FineGrid &m_xs, &m_ys;
    const int m_w, m_h;
    const std::uint32_t *m_fine;
    const std::ptrdiff_t m_fineStride;
    std::uint32_t *m_out;
    const std::ptrdiff_t m_outStride;
    int m_left = INT32_MAX, m_top = INT32_MAX, m_right = -1, m_bottom = -1;
};

} // namespace

FineGrid::FineGrid(int canvasLength, int imageLength, double scale)
    : m_first(std::size_t(canvasLength) + 1)
{
    for (int p = 0; p < canvasLength; ++p)
        m_first[std::size_t(p)] = std::clamp(int(std::ceil(p * scale - 0.5)), 0, imageLength);
    m_first[std::size_t(canvasLength)] = imageLength;
}

void ComposeFinePicture(const PixelImage &one, const PixelImage &fine, PixelImage &out,
                        const FineGrid &xs, const FineGrid &ys)
{
    Composer c(one, fine, out, xs, ys);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            c.compose(x, y);
}

FinePicture::FinePicture(Size canvas, Size image, double scale)
    : m_columns(canvas.width, image.width, scale), m_rows(canvas.height, image.height, scale),
      m_done(std::size_t(canvas.width) * std::size_t(canvas.height), 0)
{
}

void FinePicture::reset(const PixelImage &one, const PixelImage &fine, PixelImage &out)
{
    m_one.clear();
    m_fine.clear();
    m_fineRuns.clear();
    ComposeFinePicture(one, fine, out, m_columns, m_rows);
    m_oneShown = one.copy();
}

void FinePicture::update(const PixelImage &one, const PixelImage &fine, PixelImage &out,
                         const std::function<void(const Rect &)> &changed)
{
    if (!pending())
        return;
    if (++m_update == 0) {
        std::fill(m_done.begin(), m_done.end(), 0);
        m_update = 1;
    }
    const int w = one.width(), h = one.height();
    Composer c(one, fine, out, m_columns, m_rows);
    auto once = [&](int x, int y) {
        std::uint8_t &done = m_done[std::size_t(y) * w + x];
        if (done == m_update)
            return false;
        done = m_update;
        return true;
    };
    auto report = [&] {
        Rect box;
        if (c.take(box) && changed)
            changed(box);
    };
    // A pixel that changed at scale 1 changes the part of each neighbour.
    for (const Rect &area : m_one) {
        const Rect r = area & one.rect();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const Rgb *now = one.constScanLine(y);
            Rgb *shown = m_oneShown.scanLine(y);
            for (int x = r.left(); x <= r.right(); ++x) {
                if (now[x] == shown[x])
                    continue;
                shown[x] = now[x];
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
                        if (once(nx, ny))
                            c.compose(nx, ny);
            }
        }
        report();
    }
    // A change of the finer drawing shows only on an edge.
    auto fineChange = [&](int y, int x1, int x2) {
        for (int x = x1; x <= x2; ++x)
            if (once(x, y) && !c.inside(x, y))
                c.compose(x, y);
    };
    if (!std::is_sorted(m_fineRuns.begin(), m_fineRuns.end(), byRow))
        std::stable_sort(m_fineRuns.begin(), m_fineRuns.end(), byRow);
    for (const FineArea &area : m_fine) {
        const Rect r = area.box & one.rect();
        if (!area.exact) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                fineChange(y, r.left(), r.right());
        } else {
            // Only the canvas pixels whose fine pixels changed.
            auto run = std::lower_bound(m_fineRuns.begin(), m_fineRuns.end(), r, byRow);
            for (; run != m_fineRuns.end() && run->top() <= r.bottom(); ++run)
                fineChange(run->top(), std::max(run->left(), r.left()),
                           std::min(run->right(), r.right()));
        }
        report();
    }
    m_one.clear();
    m_fine.clear();
    m_fineRuns.clear();
}

PixelImage ReduceToCanvas(const PixelImage &picture, Size canvas)
{
    PixelImage out(canvas);
    if (picture.isNull()) {
        out.fill(White);
        return out;
    }
    const PixelImage &src = picture;
    const double kx = double(src.width()) / canvas.width;
    const double ky = double(src.height()) / canvas.height;
    for (int y = 0; y < canvas.height; ++y) {
        const int sy = std::min(int(std::floor((y + 0.5) * ky)), src.height() - 1);
        const Rgb *from = src.constScanLine(sy);
        Rgb *to = out.scanLine(y);
        for (int x = 0; x < canvas.width; ++x)
            to[x] = from[std::min(int(std::floor((x + 0.5) * kx)), src.width() - 1)];
    }
    return out;
}
