#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/controls/controltable.h"
#include "core/controls/layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the face was told, in order: "Option1(0) Checked" and so on.
struct Recorder : ControlObserver
{
    void controlChanged(const Control &c, ControlChange change) override
    {
        static const char *const names[]
            = {"Caption", "Visible", "Enabled", "Checked", "Bold", "Place", "Font"};
        log.push_back(c.objectName() + ' ' + names[int(change)] + (c.isChecked() ? "+" : ""));
    }
    std::vector<std::string> log;
};

// A few controls of each kind, with a handler that counts and notes the state it saw.
struct Bench
{
    Bench()
    {
        for (int i = 0; i < 3; ++i) {
            options.push_back(std::make_unique<Control>(Control::Option, "Option1", i));
            group.push_back(options.back().get());
        }
        for (Control *o : group) {
            o->setGroup(&group);
            watch(*o);
        }
        watch(box);
        watch(button);
    }
    void watch(Control &c)
    {
        c.setObserver(&seen);
        c.setHandler([this, &c] { runs.push_back(c.objectName() + (c.isChecked() ? "+" : "")); });
    }
    Control box {Control::Check, "Check1", 2};
    Control button {Control::Button, "Command4"};
    std::vector<std::unique_ptr<Control>> options;
    std::vector<Control *> group;
    Recorder seen;
    std::vector<std::string> runs;
};

} // namespace

// The change rule, from code as from a click: a handler runs once per change, never for a
// value the control already has; a disabled control takes no click but its value can be set.
TEST(Control, ChangeRule)
{
    using Step = void (*)(Bench &);
    const struct
    {
        const char *what;
        Step step;
        std::vector<std::string> runs;
        std::vector<std::string> told;
    } cases[] = {
        {"checked from code",
         [](Bench &b) { b.box.setChecked(true); },
         {"Check1(2)+"},
         {"Check1(2) Checked+"}},
        {"same value twice",
         [](Bench &b) {
             b.box.setChecked(false);
             b.box.setChecked(false);
         },
         {},
         {}},
        {"clicked twice",
         [](Bench &b) {
             b.box.click();
             b.box.click();
         },
         {"Check1(2)+", "Check1(2)"},
         {"Check1(2) Checked+", "Check1(2) Checked"}},
        {"disabled box clicked",
         [](Bench &b) {
             b.box.setEnabled(false);
             b.box.click();
         },
         {},
         {"Check1(2) Enabled"}},
        {"disabled box set from code",
         [](Bench &b) {
             b.box.setEnabled(false);
             b.box.setChecked(true);
         },
         {"Check1(2)+"},
         {"Check1(2) Enabled", "Check1(2) Checked+"}},
        {"button clicked", [](Bench &b) { b.button.click(); }, {"Command4"}, {}},
        {"disabled button clicked",
         [](Bench &b) {
             b.button.setEnabled(false);
             b.button.click();
         },
         {},
         {"Command4 Enabled"}},
        {"a button has no value", [](Bench &b) { b.button.setChecked(true); }, {}, {}},
        {"bold told once",
         [](Bench &b) {
             SetBold(&b.button, true);
             SetBold(&b.button, true);
             SetBold(&b.button, false);
         },
         {},
         {"Command4 Bold", "Command4 Bold"}},
        {"face and bold at once",
         [](Bench &b) { b.button.setFont({FontSpec::Gothic, 12, true}); },
         {},
         {"Command4 Font", "Command4 Bold"}},
        {"hidden, shown, caption",
         [](Bench &b) {
             b.box.hide();
             b.box.hide();
             b.box.show();
             b.box.setCaption("x");
             b.box.setCaption("x");
         },
         {},
         {"Check1(2) Visible", "Check1(2) Visible", "Check1(2) Caption"}},
    };
    for (const auto &c : cases) {
        Bench b;
        c.step(b);
        EXPECT_EQ(b.runs, c.runs) << c.what;
        EXPECT_EQ(b.seen.log, c.told) << c.what;
    }
}

// Option buttons of one group are one choice: the old one lets go first and quietly, the new
// one's handler runs, and the chosen one cannot be unchecked but by choosing another.
TEST(Control, OptionGroupIsOneChoice)
{
    using Step = void (*)(Bench &);
    const struct
    {
        const char *what;
        Step step;
        std::vector<std::string> runs;
        std::vector<std::string> told;
        int chosen; // -1: none
    } cases[] = {
        {"first choice",
         [](Bench &b) { b.group[1]->setChecked(true); },
         {"Option1(1)+"},
         {"Option1(1) Checked+"},
         1},
        {"choice moves",
         [](Bench &b) {
             b.group[0]->setChecked(true);
             b.group[2]->click();
         },
         {"Option1(0)+", "Option1(2)+"},
         {"Option1(0) Checked+", "Option1(0) Checked", "Option1(2) Checked+"},
         2},
        {"chosen again",
         [](Bench &b) {
             b.group[0]->setChecked(true);
             b.group[0]->setChecked(true);
             b.group[0]->click();
         },
         {"Option1(0)+"},
         {"Option1(0) Checked+"},
         0},
        {"cannot be unchecked",
         [](Bench &b) {
             b.group[0]->setChecked(true);
             b.group[0]->setChecked(false);
         },
         {"Option1(0)+"},
         {"Option1(0) Checked+"},
         0},
        {"disabled option clicked",
         [](Bench &b) {
             b.group[0]->setChecked(true);
             b.group[1]->setEnabled(false);
             b.group[1]->click();
         },
         {"Option1(0)+"},
         {"Option1(0) Checked+", "Option1(1) Enabled"},
         0},
        {"disabled option chosen from code",
         [](Bench &b) {
             b.group[1]->setEnabled(false);
             b.group[1]->setChecked(true);
         },
         {"Option1(1)+"},
         {"Option1(1) Enabled", "Option1(1) Checked+"},
         1},
    };
    for (const auto &c : cases) {
        Bench b;
        c.step(b);
        EXPECT_EQ(b.runs, c.runs) << c.what;
        EXPECT_EQ(b.seen.log, c.told) << c.what;
        int chosen = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (b.group[i]->isChecked())
                chosen = i, ++count;
        EXPECT_EQ(chosen, c.chosen) << c.what;
        EXPECT_LE(count, 1) << c.what;
    }
}

// A handler that sets the value of its own control again runs once per real change only.
TEST(Control, HandlerSeesTheNewValue)
{
    Control box(Control::Check, "Check3");
    int runs = 0;
    box.setHandler([&] {
        ++runs;
        EXPECT_TRUE(box.isChecked());
        box.setChecked(true); // already so: nothing more
    });
    box.click();
    EXPECT_EQ(runs, 1);
}

// The table from the layout: every control once under its name, the seventeen options one
// choice with the design's selection, captions, places and what a screen reader says.
TEST(ControlTable, BuiltFromTheLayout)
{
    Controls ui;
    BuildControls(ui);
    EXPECT_EQ(ui.all.size(), 1 + 8 + 17 + 11 + 2 + 1 + 3 + 7 + 10 + 10u);
    EXPECT_EQ(ui.options.size(), 17u);
    for (const Control *o : ui.options)
        EXPECT_EQ(o->isChecked(), o == ui.Option1[0]) << o->objectName();
    EXPECT_EQ(ui.Form1->caption(), "Form1");
    EXPECT_EQ(ui.Form1->place(), Rect(0, 0, 1024, 687));
    EXPECT_EQ(ui.Command6->caption(), "印刷");
    EXPECT_EQ(ui.Command6->place(), Rect(864, 648, 57, 25));
    EXPECT_EQ(ui.Command6->font(), ButtonFont);
    EXPECT_TRUE(ui.Command4->switchesMode);
    EXPECT_FALSE(ui.Command1->switchesMode);
    EXPECT_EQ(ui.Option2[3]->accessibleName, "直線の色 黒");
    EXPECT_EQ(ui.Option1[3]->place(), Rect(840, 24, 65, 17));
    EXPECT_EQ(ui.Check1[6]->caption(), "7");
    EXPECT_EQ(ui.Check1[6]->place(), Rect(312 + 32 * 6, 24, 25, 17));
    EXPECT_EQ(ui.Check3->objectName(), "Check3");
    EXPECT_EQ(ui.Check3->accessibleName, "画面を消さない nonClear");
    EXPECT_EQ(ui.Label5[9]->caption(), "1260");
    EXPECT_TRUE(ui.Label5[9]->alignRight && ui.Label5[9]->autoSize);
    EXPECT_EQ(ui.Label3[1]->textColour, MakeRgb(255, 0, 255));
    EXPECT_EQ(ui.Label9[2]->backgroundColour, MakeRgb(255, 0, 255));
    EXPECT_EQ(ui.Label6[4]->accessibleName, "度");
    EXPECT_EQ(ui.Label1->objectName(), "Label1");
    // Every control of the tab order is in the table (the canvas is the scene's).
    for (const char *name : TabOrder()) {
        const std::string n = name;
        const auto open = n.find('(');
        const Control *c = open == std::string::npos
            ? FindControl(ui, n.c_str())
            : FindControl(ui, n.substr(0, open).c_str(), std::stoi(n.substr(open + 1)));
        EXPECT_TRUE(c || n == "gamen") << n;
    }
    // Names are unique.
    for (const Control *a : ui.all)
        EXPECT_EQ(FindControl(ui, a->name().c_str(), a->index()), a) << a->objectName();
}
