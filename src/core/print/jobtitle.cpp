#include "core/print/jobtitle.h"

#include <QTextBoundaryFinder>

QByteArray CutUtf8(const QString &text, int octets)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= octets)
        return utf8;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0, bytes = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        const qsizetype more = QStringView(text).mid(end, at - end).toUtf8().size();
        if (bytes + more > octets)
            break;
        bytes += more;
        end = at;
    }
    utf8.truncate(bytes);
    return utf8;
}

QByteArray JobTitle(const QString &name)
{
    return CutUtf8(name, 255);
}
