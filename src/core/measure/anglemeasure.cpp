#include "core/measure/anglemeasure.h"

#include "core/figure/formstate.h"
#include "core/measure/readouts.h"
#include "core/measure/readouttext.h"
#include "core/measure/sidedirection.h"

namespace {

// A side that cannot be measured (coinciding ends) keeps the direction stored before.
template<typename T>
void storeDirection(double &slot, const float *x, const float *y, int from, int to)
{
    if (auto d = SideDirection(x[from], y[from], x[to], y[to]))
        slot = static_cast<T>(*d);
}

int quadShown(const FormState &s, int i)
{
    return RoundedTurn(s.QuadDirPrev[i] - s.QuadDirNext[i]);
}

int triShown(const FormState &s, int i)
{
    return 360 - RoundedTurn(s.TriDirPrev[i] - s.TriDirNext[i]);
}

int shownValue(const Readouts &out, int row)
{
    return static_cast<int>(ReadoutValue(out.text(row)));
}

} // namespace

void MeasureQuadAngles(FormState &s, Readouts &out)
{
    const int n = s.QuadCount;
    storeDirection<double>(s.QuadDirNext[0], s.QuadX, s.QuadY, 0, 1);
    storeDirection<double>(s.QuadDirPrev[0], s.QuadX, s.QuadY, n, n - 1);
    out.setText(0, ReadoutText(quadShown(s, 0)));
    for (int i = 1; i <= n - 1; ++i) {
        storeDirection<double>(s.QuadDirPrev[i], s.QuadX, s.QuadY, i, i - 1);
        storeDirection<double>(s.QuadDirNext[i], s.QuadX, s.QuadY, i, i + 1);
        out.setText(i, ReadoutText(quadShown(s, i)));
    }
    out.setText(3, ReadoutText(360 - shownValue(out, 0) - shownValue(out, 1) - shownValue(out, 2)));
}

void MeasureTriAngles(FormState &s, Readouts &out)
{
    const int n = s.TriCount;
    storeDirection<double>(s.TriDirNext[0], s.TriX, s.TriY, 0, 1);
    storeDirection<float>(s.TriDirPrev[0], s.TriX, s.TriY, n, n - 1);
    out.setText(4, ReadoutText(triShown(s, 0)));
    for (int i = 1; i <= n - 1; ++i) {
        storeDirection<double>(s.TriDirPrev[i], s.TriX, s.TriY, i, i - 1);
        storeDirection<float>(s.TriDirNext[i], s.TriX, s.TriY, i, i + 1);
        out.setText(i + 4, ReadoutText(triShown(s, i)));
    }
    out.setText(6, ReadoutText(900 - shownValue(out, 4) - shownValue(out, 5)));
}
