#include "core/figure/formstate.h"

void InitFigures(FormState &s)
{
    static const float quadX[] = {150, 200, 700, 600};
    static const float quadY[] = {225, 500, 500, 100};
    static const float triX[] = {425, 325, 525};
    static const float triY[] = {250, 400, 400};

    for (int i = 0; i < FormState::QuadSize; ++i) {
        s.QuadX[i] = quadX[i];
        s.QuadY[i] = quadY[i];
    }
    s.QuadX[FormState::QuadSize] = s.QuadX[0];
    s.QuadY[FormState::QuadSize] = s.QuadY[0];

    for (int i = 0; i < FormState::TriSize; ++i) {
        s.TriX[i] = triX[i];
        s.TriY[i] = triY[i];
    }
    s.TriX[FormState::TriSize] = s.TriX[0];
    s.TriY[FormState::TriSize] = s.TriY[0];
}
