#include "desktop/print/printjobtitle.h"

#include "core/print/jobtitle.h"

#include <QStringView>
#include <QTextBoundaryFinder>

std::vector<std::size_t> CharacterEnds(const QString &text)
{
    std::vector<std::size_t> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    std::size_t octets = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        octets += std::size_t(QStringView(text).mid(start, at - start).toUtf8().size());
        ends.push_back(octets);
        start = at;
    }
    return ends;
}

QByteArray PrintJobTitle(const QString &name)
{
    return QByteArray::fromStdString(JobTitle(name.toStdString(), CharacterEnds(name)));
}
