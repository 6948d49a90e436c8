#pragma once

#include <QObject>

class QWidget;

// The focus marks show only once the keyboard has moved the focus in the window (the platform
// keeps that as a window attribute, which the styles read). A press of the pointer or a touch
// in the window hides them again until the next Tab: a box clicked with the pointer takes the
// focus without a mark, as a pupil clicking it expects.
class FocusVisibility : public QObject
{
public:
    explicit FocusVisibility(QWidget *window); // owned by the window, it watches its events

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
