#include "window/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

const QString GothicFace = QStringLiteral("ＭＳ Ｐゴシック");
const QString MinchoFace = QStringLiteral("ＭＳ Ｐ明朝");

namespace {

// The first installed candidate wins, so the order of the list is the order of preference. When
// the face itself is installed, or no candidate is, the substitution table stays untouched.
void substitute(const QString &face, const QStringList &candidates, const QStringList &installed)
{
    if (installed.contains(face))
        return;
    for (const QString &c : candidates) {
        if (installed.contains(c, Qt::CaseInsensitive)) {
            QFont::insertSubstitution(face, c);
            return;
        }
    }
}

} // namespace

void InstallFontSubstitutes()
{
    const QStringList installed = QFontDatabase::families();
    substitute(GothicFace,
               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                QStringLiteral("IPAGothic"), QStringLiteral("MS PGothic"),
                QStringLiteral("Hiragino Kaku Gothic ProN"), QStringLiteral("Hiragino Sans"),
                QStringLiteral("Yu Gothic"), QStringLiteral("Meiryo"),
                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                QStringLiteral("TakaoPGothic"), QStringLiteral("VL PGothic")},
               installed);
    substitute(MinchoFace,
               {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                QStringLiteral("IPAMincho"), QStringLiteral("MS PMincho"),
                QStringLiteral("Hiragino Mincho ProN"), QStringLiteral("Yu Mincho"),
                QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Serif JP"),
                QStringLiteral("TakaoPMincho")},
               installed);
}
