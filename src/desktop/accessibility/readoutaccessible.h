#pragma once

#include <QAccessibleWidget>

#include <vector>

struct Widgets;
class QCheckBox;
class QLabel;

// A readout group: no object of its own, its members are labels and a check box of the window.
// The members report the group as their parent, so a screen reader finds each of them exactly
// once, in the group.
class ReadoutGroupAccessible : public QAccessibleInterface
{
public:
    ReadoutGroupAccessible(QWidget *window, const Widgets &ui, int group);

    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override;

private:
    std::vector<QWidget *> members() const;

    QWidget *m_window;
    const Widgets &m_ui;
    int m_group;
};

// Where a control of the window is on the screen, as the platform places it.
QRect ScreenRect(const QWidget *widget);

// Where a screen reader is told a label of the window is. A label of a readout row (name,
// value and degree sign, or the sum and degree sign beside their box) reports the height of
// the whole row, so a review by lines reads the row as one line, left to right, although its
// captions are of different sizes and tops. Controls that take clicks keep their own place.
QRect ReadingRect(const QWidget *widget);

// The parent a control of the window reports: its readout group, or the window.
QAccessibleInterface *ReadingParent(const QWidget *widget);

// A label on the lesson window.
class PanelLabelAccessible : public QAccessibleWidget
{
public:
    explicit PanelLabelAccessible(QLabel *label);
    QAccessibleInterface *parent() const override;
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
};

// A check box on the lesson window.
class PanelCheckBoxAccessible : public QAccessibleWidget
{
public:
    explicit PanelCheckBoxAccessible(QCheckBox *box);
    QAccessibleInterface *parent() const override;
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QCheckBox *box() const;
};
