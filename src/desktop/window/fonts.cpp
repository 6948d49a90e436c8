#include "desktop/window/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>

const QString GothicFace = QStringLiteral("ＭＳ Ｐゴシック");
const QString MinchoFace = QStringLiteral("ＭＳ Ｐ明朝");

namespace {

// fontconfig gives Qt each face under the name of the user's language ("IPA P明朝" under a
// Japanese locale, "IPAPMincho" elsewhere) and its other names as aliases, which the list of
// families leaves out; hasFamily knows them all, so a candidate is found by any of its names.
void substitute(const QString &face, const QStringList &candidates)
{
    if (QFontDatabase::hasFamily(face))
        return;
    for (const QString &c : candidates) {
        if (QFontDatabase::hasFamily(c)) {
            QFont::insertSubstitution(face, c);
            return;
        }
    }
}

} // namespace

void InstallFontSubstitutes()
{
    substitute(GothicFace,
               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                QStringLiteral("IPAGothic"), QStringLiteral("MS PGothic"),
                QStringLiteral("Hiragino Kaku Gothic ProN"), QStringLiteral("Hiragino Sans"),
                QStringLiteral("Yu Gothic"), QStringLiteral("Meiryo"),
                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                QStringLiteral("TakaoPGothic"), QStringLiteral("VL PGothic")});
    substitute(MinchoFace,
               {QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                QStringLiteral("IPAMincho"), QStringLiteral("MS PMincho"),
                QStringLiteral("Hiragino Mincho ProN"), QStringLiteral("Yu Mincho"),
                QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Serif JP"),
                QStringLiteral("TakaoPMincho")});
}

QStringList MissingJapaneseFaces()
{
    QStringList missing;
    for (const QString &face : {GothicFace, MinchoFace}) {
        const QString family = QFontInfo(QFont(face)).family();
        if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
            missing << face;
    }
    return missing;
}

void ReportMissingFonts(QWidget *window)
{
    const QStringList missing = MissingJapaneseFaces();
    if (missing.isEmpty())
        return;
    QStringList packages, kinds;
    if (missing.contains(GothicFace)) {
        packages << QStringLiteral("fonts-ipafont-gothic");
        kinds << QStringLiteral("Gothic");
    }
    if (missing.contains(MinchoFace)) {
        packages << QStringLiteral("fonts-ipafont-mincho");
        kinds << QStringLiteral("Mincho");
    }
    const QString faces = missing.join(QStringLiteral(", "));
#if defined(Q_OS_LINUX)
    const QString install
        = QStringLiteral("sudo apt-get install ") + packages.join(QLatin1Char(' '));
#else
    const QString install = QStringLiteral("IPAPGothic / IPAPMincho");
#endif
    const QString text
        = QStringLiteral("日本語のフォントがありません: %1\n"
                         "文字が表示されません。フォントをインストールしてください"
                         "（Debian・Ubuntu: %2）。\n\n"
                         "Japanese fonts are missing: %3\n"
                         "Captions cannot show. Install a Japanese Gothic and Mincho font "
                         "(Debian, Ubuntu: %2).")
              .arg(faces, install, kinds.join(QStringLiteral(", ")));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("フォント / Fonts"), text,
                                QMessageBox::Ok, window);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
