#pragma once

#include <string>
#include <vector>

// A control of the window by its name and index in the control table ("Label5", 8); index -1
// for a control of its own.
struct ControlRef
{
    std::string name;
    int index = -1;

    friend bool operator==(const ControlRef &a, const ControlRef &b)
    {
        return a.name == b.name && a.index == b.index;
    }
};

// The readout rows as a screen reader reads the panel: each row is one group of its members in
// visual order, the first naming the group. The three sums come first, each under its title:
// the title, the box that shows it, the sum and its degree sign (the outer figure's sum is
// Label5(8), the inner's Label5(7), both together Label5(9)); then the seven angles, each
// its name, its value and its degree sign.
const std::vector<std::vector<ControlRef>> &ReadoutRows();
