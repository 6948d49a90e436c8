#include "core/controls/controltable.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/controls/layout.h"

#include <cstring>
#include <string>

namespace {

Control *&labelSlot(Controls &ui, const LabelSpec &spec)
{
    switch (spec.array) {
    case LabelSpec::Label1:
        return ui.Label1;
    case LabelSpec::Label3:
        return ui.Label3[spec.index];
    case LabelSpec::Label4:
        return ui.Label4[spec.index];
    case LabelSpec::Label5:
        return ui.Label5[spec.index];
    case LabelSpec::Label6:
        return ui.Label6[spec.index];
    case LabelSpec::Label9:
        break;
    }
    return ui.Label9[spec.index];
}

Control *&checkSlot(Controls &ui, const CheckSpec &spec)
{
    switch (spec.array) {
    case CheckSpec::Check1:
        return ui.Check1[spec.index];
    case CheckSpec::Check2:
        return ui.Check2[spec.index];
    case CheckSpec::Check3:
        return ui.Check3;
    case CheckSpec::Check4:
        break;
    }
    return ui.Check4;
}

const char *labelArrayName(LabelSpec::Array a)
{
    static const char *const names[] = {"Label1", "Label3", "Label4", "Label5", "Label6", "Label9"};
    return names[a];
}

const char *checkArrayName(CheckSpec::Array a)
{
    static const char *const names[] = {"Check1", "Check2", "Check3", "Check4"};
    return names[a];
}

// Controls of their own (Label1, Check3, Check4) have no index.
bool isArray(const char *name)
{
    return std::strcmp(name, "Label1") != 0 && std::strcmp(name, "Check3") != 0
        && std::strcmp(name, "Check4") != 0;
}

Control *make(Controls &ui, Control::Kind kind, const char *name, int index)
{
    ui.owned.push_back(std::make_unique<Control>(kind, name, isArray(name) ? index : -1));
    Control *c = ui.owned.back().get();
    ui.all.push_back(c);
    return c;
}

const char *const CommandNames[] = {"Command1", "Command2", "Command3", "Command4",
                                    "Command5", "Command6", "Command7", "Command8"};

} // namespace

void BuildControls(Controls &ui)
{
    ui.Form1 = make(ui, Control::Window, "Form1", -1);
    ui.Form1->setCaption("Form1"); // the design's; start-up names the window
    ui.Form1->setPlace(Rect(0, 0, ClientWidth, ClientHeight));
    ui.Form1->backgroundColour = WindowColour;
    ui.Form1->hasBackground = true;

    Control *Controls::*const commands[]
        = {&Controls::Command1, &Controls::Command2, &Controls::Command3, &Controls::Command4,
           &Controls::Command5, &Controls::Command6, &Controls::Command7, &Controls::Command8};
    for (const ButtonSpec &b : ButtonTable()) {
        int n = 0;
        while (commands[n] != b.member)
            ++n;
        Control *c = make(ui, Control::Button, CommandNames[n], -1);
        c->setCaption(b.caption);
        c->setPlace(b.place);
        c->setFont(ButtonFont);
        c->accessibleName = b.caption;
        if (b.description)
            c->accessibleDescription = b.description;
        c->switchesMode = b.switchesMode;
        ui.*b.member = c;
    }

    for (const OptionSpec &o : OptionTable()) {
        Control *c = make(ui, Control::Option, o.array == 1 ? "Option1" : "Option2", o.index);
        c->setCaption(o.caption);
        c->setPlace(o.place);
        c->accessibleName = std::string(o.group) + ' ' + o.caption;
        c->setGroup(&ui.options);
        ui.options.push_back(c);
        (o.array == 1 ? ui.Option1[o.index] : ui.Option2[o.index]) = c;
    }
    ui.Option1[0]->setChecked(true); // selected in the design

    for (const CheckSpec &k : CheckTable()) {
        Control *c = make(ui, Control::Check, checkArrayName(k.array), k.index);
        c->setCaption(k.caption);
        c->setPlace(k.place);
        c->accessibleName = k.name;
        if (k.description)
            c->accessibleDescription = k.description;
        checkSlot(ui, k) = c;
    }

    for (const LabelSpec &l : LabelTable()) {
        Control *c = make(ui, Control::Label, labelArrayName(l.array), l.index);
        c->setCaption(l.caption);
        c->setPlace(l.place);
        c->setFont(l.font);
        c->textColour = l.text;
        c->hasBackground = l.hasBackground;
        c->backgroundColour = l.background;
        c->autoSize = l.autoSize;
        c->alignRight = l.alignRight;
        if (l.name)
            c->accessibleName = l.name;
        labelSlot(ui, l) = c;
    }
}

Control *FindControl(const Controls &ui, const char *name, int index)
{
    for (Control *c : ui.all)
        if (c->name() == name && c->index() == index)
            return c;
    return nullptr;
}
