#include "desktop/accessibility/lessoncorners.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"

#include "desktop/canvas/canvas.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

int LessonCorners::count() const
{
    return m_lesson.st.QuadCount + m_lesson.st.TriCount;
}

CanvasCorner LessonCorners::corner(int i) const
{
    static const char16_t *names[]
        = {u"頂点Ａ", u"頂点Ｂ", u"頂点Ｃ", u"頂点Ｄ", u"頂点Ｐ", u"頂点Ｑ", u"頂点Ｒ"};
    const FormState &s = m_lesson.st;
    CanvasCorner c;
    if (i < 0 || i >= count() || i >= 7)
        return c;
    c.name = QString::fromUtf16(names[i]);
    const bool quad = i < s.QuadCount;
    const int p = quad ? i : i - s.QuadCount;
    c.position = quad ? QPointF(s.QuadX[p], s.QuadY[p]) : QPointF(s.TriX[p], s.TriY[p]);
    // What a sighted pupil sees: the angle is told only while its readout row is shown.
    const Control *readout = m_lesson.ui.Label5[i];
    if (!readout->isHidden()) {
        const QString shown = QString::fromStdString(readout->caption()).trimmed();
        c.valueText = shown + QStringLiteral("度");
        c.value = shown.toInt();
    }
    return c;
}

int LessonCorners::selected() const
{
    return m_lesson.st.KeyPick - 1;
}

QString LessonCorners::summary() const
{
    const FormState &s = m_lesson.st;
    const Controls &ui = m_lesson.ui;
    QStringList parts;
    parts << (s.LineMode == 1       ? QStringLiteral("道具 直線")
                  : s.MemoMode == 1 ? QStringLiteral("道具 メモ")
                                    : QStringLiteral("道具 なし"));
    if (s.AuxMode == 2)
        parts << QStringLiteral("補助線Ａ 表示");
    else if (s.AuxMode == 1)
        parts << QStringLiteral("補助線B 表示");
    const auto lines = std::count_if(ui.Check1.begin(), ui.Check1.end(),
                                     [](const Control *b) { return b->isChecked(); });
    parts << QStringLiteral("直線 %1本").arg(lines);
    parts << (s.GridShown == 1 ? QStringLiteral("方眼 表示") : QStringLiteral("方眼 非表示"));
    parts << (ui.gamen->drawing().hasInk() ? QStringLiteral("メモ あり")
                                           : QStringLiteral("メモ なし"));
    return parts.join(QStringLiteral("、")) + QStringLiteral("。");
}
