#pragma once

#include <array>
#include <unordered_map>

class Canvas;
class Control;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The desktop window's widgets, under the names of the control table they show: what the
// face's own code (scaling, the printed page, accessibility) reaches by name. Handlers never
// see it; they work on the core's controls.
struct Widgets
{
    QWidget *Form1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command8 = nullptr;
    std::array<QRadioButton *, 12> Option1 {};
    std::array<QRadioButton *, 5> Option2 {};
    std::array<QCheckBox *, 7> Check1 {};
    std::array<QLabel *, 2> Label4 {};
    Canvas *gamen = nullptr;
    std::array<QLabel *, 3> Label9 {};
    std::array<QCheckBox *, 2> Check2 {};
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check4 = nullptr;
    std::array<QLabel *, 7> Label3 {};
    std::array<QLabel *, 10> Label5 {};
    std::array<QLabel *, 10> Label6 {};

    // The widget that shows a control of the table.
    std::unordered_map<const Control *, QWidget *> of;
    QWidget *widget(const Control *c) const
    {
        const auto it = of.find(c);
        return it == of.end() ? nullptr : it->second;
    }
};
