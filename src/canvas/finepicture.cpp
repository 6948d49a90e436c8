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
                        const FineGrid &ys, const QRect &area,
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
    auto wrote = [&](int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    constexpr std::uint32_t White = 0xffffffffu;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const std::uint32_t *rows[3];
        for (int d = -1; d <= 1; ++d)
            rows[d + 1] = reinterpret_cast<const std::uint32_t *>(
                one.constScanLine(std::clamp(y + d, 0, h - 1)));
        const int fy0 = ys.first(y), fy1 = ys.end(y);
        for (int x = r.left(); x <= r.right(); ++x) {
            const std::uint32_t own = rows[1][x];
            std::uint32_t around[9];
            int n = 0;
            for (const auto *row : rows)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
                    if (std::find(around, around + n, row[nx]) == around + n)
                        around[n++] = row[nx];
            const int fx0 = xs.first(x), fx1 = xs.end(x);
            bool kept = n == 1;
            if (n > 1) {
                for (int fy = fy0; fy < fy1; ++fy) {
                    const std::uint32_t *src = fineBits + fy * fineStride;
                    std::uint32_t *dst = outBits + fy * outStride;
                    for (int fx = fx0; fx < fx1; ++fx) {
                        const std::uint32_t c = src[fx];
                        const std::uint32_t v
                            = std::find(around, around + n, c) != around + n ? c : own;
                        kept = kept || v == own;
                        if (dst[fx] != v) {
                            dst[fx] = v;
                            wrote(fx, fy);
                        }
                    }
                }
            }
            if (kept && n > 1)
                continue;
            if (!kept && own == White)
                continue; // white is the ground, not a region that could be lost
            for (int fy = fy0; fy < fy1; ++fy) {
                std::uint32_t *dst = outBits + fy * outStride;
                for (int fx = fx0; fx < fx1; ++fx) {
                    if (dst[fx] != own) {
                        dst[fx] = own;
                        wrote(fx, fy);
                    }
                }
            }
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
