#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The print system takes job names of at most this many octets and replaces a longer one with
// a placeholder.
constexpr std::size_t JobTitleOctets = 255;

// The longest start of the UTF-8 text that takes at most the given number of octets and ends
// where one character (as a reader sees it: a letter with its marks, a joined emoji) ends and
// the next begins, never inside one. Those places are the face's to find (they take the
// Unicode tables of its toolkit): characterEnds holds them as octet offsets, ascending. Without
// them (empty) the text is cut between code points, never inside one.
std::string CutUtf8(const std::string &text, std::size_t octets,
                    const std::vector<std::size_t> &characterEnds);

// The title a print job goes under: the name cut to what the print system takes.
std::string JobTitle(const std::string &name, const std::vector<std::size_t> &characterEnds);
