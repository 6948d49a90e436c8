#include "desktop/print/pdfname.h"

#include <QList>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <cstring>

namespace {

// Characters that show nothing or break the line: the name would show as something else than
// it is (a bidirectional override turning the extension round), or on two lines in a file
// list. The joiners and tags inside an emoji belong to what it shows and stay.
bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString withoutInvisibles(const QString &text)
{
    QString kept;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        const QList<uint> cluster = QStringView(text).mid(start, end - start).toUcs4();
        const bool emoji = QChar::category(cluster.first()) == QChar::Symbol_Other;
        for (qsizetype i = 0; i < cluster.size(); ++i) {
            const char32_t c = cluster[i];
            if (!isInvisible(c) || (emoji && i > 0 && QChar::category(c) == QChar::Other_Format))
                kept += QString::fromUcs4(&c, 1);
        }
        start = end;
    }
    return kept;
}

// The longest start of the text that ends on a grapheme boundary within the given length.
QString cutAtGrapheme(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(length);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    return text.left(qMax<qsizetype>(graphemes.position(), 0));
}

} // namespace

QString SuggestedPdfName(const QString &name)
{
    QString base;
    for (const char32_t c : withoutInvisibles(name).toUcs4()) {
        const bool unsafe = c < 128 && std::strchr("\\/:*?\"<>|", char(c));
        if (unsafe)
            base += QLatin1Char('_');
        else
            base += QString::fromUcs4(&c, 1);
    }
    base = base.trimmed();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = cutAtGrapheme(base, 80);
    // A name of nothing but what cannot go into a file name: the command's own name instead.
    if (base.isEmpty())
        base = QStringLiteral("印刷");
    return base + QStringLiteral(".pdf");
}
