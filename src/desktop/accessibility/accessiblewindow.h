#pragma once

#include <QAccessibleWidget>

#include <vector>

struct Widgets;
class QPushButton;

// The lesson window as a screen reader sees it: a frame whose children come in reading
// order (the tool row left to right, the canvas, the panel top to bottom), with every
// readout row gathered into one group of its name, value and degree sign.
class WindowAccessible : public QAccessibleWidget
{
public:
    WindowAccessible(QWidget *window, const Widgets &controls);
    ~WindowAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QRect rect() const override;

    // The readout groups: members in visual order, the first names the group.
    static std::vector<std::vector<QWidget *>> readoutGroups(const Widgets &ui);
    // The group a control belongs to, null for one in no group.
    QAccessibleInterface *groupOf(const QWidget *member) const;

private:
    struct Entry
    {
        QWidget *widget; // null for a group
        int group;
    };
    std::vector<Entry> entries() const;
    QAccessibleInterface *groupInterface(int group) const;

    const Widgets &m_ui;
    mutable std::vector<QAccessible::Id> m_groups;
};

// A push button; one that switches a tool or display is told as a switch (a check box)
// whose bold caption is its checked state. The button itself stays a plain button: nothing
// changes on screen.
class LessonButtonAccessible : public QAccessibleWidget
{
public:
    explicit LessonButtonAccessible(QPushButton *button);
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QPushButton *button() const;
};

// The dynamic property that marks a button switching a mode.
extern const char SwitchesModeProperty[];

// Makes Qt build these interfaces for the lesson window and its buttons. Safe to call more
// than once.
void InstallWindowAccessible();

// Tells a screen reader that a mode button was switched on or off.
void NotifyModeSwitched(QPushButton *button);
