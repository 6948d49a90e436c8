#pragma once

#include <QAccessibleWidget>

#include <vector>

class LessonWindowReading;
class QPushButton;

// The lesson window as a screen reader sees it: a frame whose children come in reading
// order (the tool row left to right, the canvas, the panel top to bottom), with every
// readout row gathered into one group of its name, value and degree sign.
class WindowAccessible : public QAccessibleWidget
{
public:
    WindowAccessible(QWidget *window, const LessonWindowReading &reading);
    ~WindowAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QRect rect() const override;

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

    const LessonWindowReading &m_reading;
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

// Makes the window heard as the lesson window: a frame in reading order, with its buttons,
// labels, check boxes and option buttons told as the lesson tells them. Call first thing in
// the window's constructor, before its controls exist (a screen reader may look at them while
// they are being made); the reading must last until UninstallWindowAccessible.
void InstallWindowAccessible(QWidget *window, const LessonWindowReading *reading);
// Call first thing in the window's destructor: nothing may read the reading from the
// accessibility bus while the children are being destroyed.
void UninstallWindowAccessible(QWidget *window);

// Tells a screen reader that a mode button of a lesson window was switched on or off (its
// caption's bold changed); the canvas then tells which tool is on.
void NotifyModeSwitched(QWidget *button);
