#pragma once

#include <string>

// A shown angle as the readouts write it: one blank before a value of zero or more, a minus
// sign before a negative one, no degree sign.
std::string ReadoutText(int value);

// Reads a readout back as a number: blanks are skipped, then the leading numeric part is
// taken; text without one counts as 0.
double ReadoutValue(const std::string &text);
