#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

class Canvas;

// The canvas as a screen reader sees it: a focusable picture whose children are the corners
// of the figures, each with its place on the screen and its shown angle in its name.
class CanvasAccessible : public QAccessibleWidget
{
public:
    explicit CanvasAccessible(Canvas *canvas);
    ~CanvasAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    // What the canvas shows in summary, then how to use it from the keyboard.
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;

    // The interface of corner i of the canvas, null when there is none.
    static QAccessibleInterface *cornerInterface(Canvas *canvas, int i);
    // Corner i's angle was shown or hidden: it is told from now on by an object with or
    // without a value, and the screen reader hears the old one go and the new one come.
    static void renewCorner(Canvas *canvas, int i);

private:
    Canvas *canvas() const;
    mutable std::vector<QAccessible::Id> m_children;
};

// One corner: it has no object of its own, it reads the canvas's corner list. Its name
// carries the angle its readout row shows ("頂点Ａ 95度"), so a screen reader speaks the angle
// with the corner; the same angle is its value, whose change a screen reader follows. While
// the row is hidden the name is the corner's alone and there is no value at all: the corner
// is then told by another object, one without a value (see CanvasAccessible::renewCorner),
// since a screen reader keeps what it learnt of an object's interfaces.
class CornerAccessible : public QAccessibleInterface, public QAccessibleValueInterface
{
public:
    CornerAccessible(Canvas *canvas, int index, bool angleTold)
        : m_canvas(canvas), m_index(index), m_angleTold(angleTold)
    {
    }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Read only: the angle follows the corner, it is never typed in.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override { }
    QVariant maximumValue() const override { return 360; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    bool angleTold() const { return m_angleTold; }
    void retire() { m_retired = true; }

private:
    QPointer<Canvas> m_canvas;
    int m_index;
    bool m_angleTold;
    bool m_retired = false;
};

// Makes Qt build CanvasAccessible for every Canvas. Safe to call more than once.
void InstallCanvasAccessible();
