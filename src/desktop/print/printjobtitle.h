#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

// Where each character of the text as a reader sees it (a letter with its marks, a joined
// emoji) ends, as octet offsets into its UTF-8: Qt's Unicode tables find them.
std::vector<std::size_t> CharacterEnds(const QString &text);

// The title a print job goes under (JobTitle), cut where one such character ends.
QByteArray PrintJobTitle(const QString &name);
