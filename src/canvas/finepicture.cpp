#include "canvas/finepicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

FineGrid::FineGrid(int canvasLength, int imageLength, double scale)
    : m_first(std::size_t(canvasLength) + 1)
{
    for (int p = 0; p < canvasLength; ++p)
        m_first[std::size_t(p)] = std::clamp(int(std::ceil(p * scale - 0.5)), 0, imageLength);
    m_first[std::size_t(canvasLength)] = imageLength;
}

void ComposeFinePicture(const QImage &one, const QImage &fine, QImage &out, const FineGrid &xs,
                        const FineGrid &ys, const QRect &area, FineChange change,
                        const std::function<void(const QRect &)> &changed)
{
    const int w = one.width(), h = one.height();
    const QRect r = area & one.rect();
    if (r.isEmpty())
        return;
    const qsizetype fineStride = fine.bytesPerLine() / 4, outStride = out.bytesPerLine() / 4;
    const auto *fineBits = reinterpret_cast<const std::uint32_t *>(fine.constBits());
    auto *outBits = reinterpret_cast<std::uint32_t *>(out.bits());
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    constexpr std::uint32_t White = 0xffffffffu;
    // The box of what changed grows once per canvas pixel, not per image pixel.
    auto wrote = [&](int fx0, int fx1, int fy0, int fy1) {
        left = std::min(left, fx0);
        right = std::max(right, fx1 - 1);
        top = std::min(top, fy0);
        bottom = std::max(bottom, fy1 - 1);
    };
    auto paint = [&](int fx0, int fx1, int fy0, int fy1, std::uint32_t colour) {
        bool any = false;
        for (int fy = fy0; fy < fy1; ++fy) {
            std::uint32_t *dst = outBits + fy * outStride;
            bool differs = false;
            for (int fx = fx0; fx < fx1; ++fx)
                differs |= dst[fx] != colour;
            if (!differs)
                continue;
            std::fill(dst + fx0, dst + fx1, colour);
            any = true;
        }
        if (any)
            wrote(fx0, fx1, fy0, fy1);
    };
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const std::uint32_t *rows[3];
        for (int d = -1; d <= 1; ++d)
            rows[d + 1] = reinterpret_cast<const std::uint32_t *>(
                one.constScanLine(std::clamp(y + d, 0, h - 1)));
        const int fy0 = ys.first(y), fy1 = ys.end(y);
        auto uniformAt = [&](int x) {
            const std::uint32_t own = rows[1][x];
            const int xl = std::max(x - 1, 0), xr = std::min(x + 1, w - 1);
            bool uniform = true;
            for (const std::uint32_t *row : rows)
                for (int nx = xl; nx <= xr; ++nx)
                    uniform &= row[nx] == own;
            return uniform;
        };
        for (int x = r.left(); x <= r.right(); ++x) {
            const std::uint32_t own = rows[1][x];
            const int xl = std::max(x - 1, 0), xr = std::min(x + 1, w - 1);
            const int fx0 = xs.first(x), fx1 = xs.end(x);
            // Most canvas pixels lie inside a region: one colour all over, and the finer
            // drawing has no say. A run of them is painted at once.
            if (uniformAt(x)) {
                int last = x;
                while (last < r.right() && rows[1][last + 1] == own && uniformAt(last + 1))
                    ++last;
                if (change == FineChange::Both)
                    paint(fx0, xs.end(last), fy0, fy1, own);
                x = last;
                continue;
            }
            std::uint32_t around[9];
            int n = 0;
            for (const std::uint32_t *row : rows)
                for (int nx = xl; nx <= xr; ++nx)
                    if (std::find(around, around + n, row[nx]) == around + n)
                        around[n++] = row[nx];
            bool kept = false, any = false;
            for (int fy = fy0; fy < fy1; ++fy) {
                const std::uint32_t *src = fineBits + fy * fineStride;
                std::uint32_t *dst = outBits + fy * outStride;
                for (int fx = fx0; fx < fx1; ++fx) {
                    const std::uint32_t c = src[fx];
                    std::uint32_t v = own;
                    if (c == own)
                        kept = true;
                    else if (std::find(around, around + n, c) != around + n)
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
    }
    if (right >= 0 && changed)
        changed(QRect(QPoint(left, top), QPoint(right, bottom)));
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
