#pragma once

#include <string>

// The seven angle readouts as the measurement sees them: row 0..3 are A..D, rows 4..6 P..R.
// The window backs them with its value labels; tests and benchmarks with plain strings.
class Readouts
{
public:
    static constexpr int Rows = 7;
    virtual ~Readouts() = default;
    virtual std::string text(int row) const = 0;
    virtual void setText(int row, const std::string &text) = 0;
};

class ReadoutStrings : public Readouts
{
public:
    std::string text(int row) const override { return rows[row]; }
    void setText(int row, const std::string &text) override { rows[row] = text; }
    std::string rows[Rows];
};
