#include "core/canvas/finepicture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t White = 0xffffffffu;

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
    Composer(const QImage &one, const QImage &fine, QImage &out, const FineGrid &xs,
             const FineGrid &ys)
        : m_oneBits(reinterpret_cast<const std::uint32_t *>(one.constBits())),
          m_oneStride(one.bytesPerLine() / 4), m_xs(xs), m_ys(ys), m_w(one.width()),
          m_h(one.height()), m_fine(reinterpret_cast<const std::uint32_t *>(fine.constBits())),
          m_fineStride(fine.bytesPerLine() / 4),
          m_out(reinterpret_cast<std::uint32_t *>(out.bits())), m_outStride(out.bytesPerLine() / 4)
    {
    }

    // Whether the canvas pixel lies inside a region at scale 1 (its neighbourhood is one
    // colour), where the finer drawing has no say.
    bool inside(int x, int y) const
    {
        const std::uint32_t own = at(x, y);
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
        int n = 0;
        const int xl = std::max(x - 1, 0), xr = std::min(x + 1, m_w - 1);
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, m_h - 1); ++ny) {
            const std::uint32_t *row = line(ny);
            for (int nx = xl; nx <= xr; ++nx)
                if (!contains(around, n, row[nx]))
                    around[n++] = row[nx];
        }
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
    bool take(QRect &box)
    {
        if (m_right < 0)
            return false;
        box = QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom));
        m_left = m_top = INT32_MAX;
        m_right = m_bottom = -1;
        return true;
    }

private:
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
    const qsizetype m_oneStride;
    const FineGrid &m_xs, &m_ys;
    const int m_w, m_h;
    const std::uint32_t *m_fine;
    const qsizetype m_fineStride;
    std::uint32_t *m_out;
    const qsizetype m_outStride;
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

void ComposeFinePicture(const QImage &one, const QImage &fine, QImage &out, const FineGrid &xs,
                        const FineGrid &ys)
{
    Composer c(one, fine, out, xs, ys);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            c.compose(x, y);
}

FinePicture::FinePicture(QSize canvas, QSize image, double scale)
    : m_columns(canvas.width(), image.width(), scale),
      m_rows(canvas.height(), image.height(), scale),
      m_done(std::size_t(canvas.width()) * canvas.height(), 0)
{
}

void FinePicture::reset(const QImage &one, const QImage &fine, QImage &out)
{
    m_one.clear();
    m_fine.clear();
    ComposeFinePicture(one, fine, out, m_columns, m_rows);
    m_oneShown = one.copy();
}

void FinePicture::update(const QImage &one, const QImage &fine, QImage &out,
                         const std::function<void(const QRect &)> &changed)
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
        std::uint32_t &done = m_done[std::size_t(y) * w + x];
        if (done == m_update)
            return false;
        done = m_update;
        return true;
    };
    auto report = [&] {
        QRect box;
        if (c.take(box) && changed)
            changed(box);
    };
    // A pixel that changed at scale 1 changes the part of each neighbour.
    for (const QRect &area : m_one) {
        const QRect r = area & one.rect();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto *now = reinterpret_cast<const std::uint32_t *>(one.constScanLine(y));
            auto *shown = reinterpret_cast<std::uint32_t *>(m_oneShown.scanLine(y));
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
    for (const QRect &area : m_fine) {
        const QRect r = area & one.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (once(x, y) && !c.inside(x, y))
                    c.compose(x, y);
        report();
    }
    m_one.clear();
    m_fine.clear();
}

QImage ReduceToCanvas(const QImage &picture, QSize canvas)
{
    QImage out(canvas, QImage::Format_RGB32);
    if (picture.isNull()) {
        out.fill(Qt::white);
        return out;
    }
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    const double kx = double(src.width()) / canvas.width();
    const double ky = double(src.height()) / canvas.height();
    for (int y = 0; y < canvas.height(); ++y) {
        const int sy = std::min(int(std::floor((y + 0.5) * ky)), src.height() - 1);
        const auto *from = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            to[x] = from[std::min(int(std::floor((x + 0.5) * kx)), src.width() - 1)];
    }
    return out;
}
