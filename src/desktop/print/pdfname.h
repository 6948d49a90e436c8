#pragma once

#include <QString>

// A file name for the PDF of a print, built from the pupil's name: path separators and other
// characters unsafe in file names become "_", characters that show nothing or break the line
// are dropped, leading dots go, and the name is cut on a character boundary to a sensible
// length, with ".pdf" after it.
QString SuggestedPdfName(const QString &name);
