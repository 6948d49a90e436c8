#pragma once

#include <QByteArray>
#include <QString>

// The longest start of the text whose UTF-8 takes at most the given number of octets, cut
// where one character (as a reader sees it: a letter with its marks, a joined emoji) ends and
// the next begins, never inside one.
QByteArray CutUtf8(const QString &text, int octets);

// The title a print job goes under: the print system takes names of at most 255 octets and
// replaces a longer one with a placeholder.
QByteArray JobTitle(const QString &name);
