#pragma once

#include "desktop/window/lessonstyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

// Check boxes and option buttons of the layout: drawn and hit-tested by the lesson's style
// (the whole area answers, the caption close to the mark).
template<typename Button> class LayoutButton : public Button
{
public:
    LayoutButton(const QString &caption, QWidget *parent) : Button(caption, parent)
    {
        this->setStyle(LessonStyle::instance());
    }
};

using LessonCheckBox = LayoutButton<QCheckBox>;

// Qt makes an exclusive group one Tab stop, the button last focused, even while that button is
// disabled, which leaves the enabled colours out of reach. Every enabled option button is a
// Tab stop in the layout's order instead; the arrow keys still move within the group.
class LessonOptionButton : public LayoutButton<QRadioButton>
{
public:
    using LayoutButton::LayoutButton;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        LayoutButton::focusInEvent(event);
        keepTabStops();
    }
    void checkStateSet() override
    {
        LayoutButton::checkStateSet();
        keepTabStops();
    }

private:
    void keepTabStops()
    {
        if (QButtonGroup *g = group()) {
            for (QAbstractButton *b : g->buttons())
                b->setFocusPolicy(Qt::StrongFocus);
        }
    }
};

// A command button that Return and Enter press as Space does (outside a dialog a plain button
// ignores them), with the lesson's focus mark.
class LessonPushButton : public QPushButton
{
public:
    explicit LessonPushButton(QWidget *parent = nullptr) : QPushButton(parent)
    {
        setStyle(LessonStyle::instance());
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!event->isAutoRepeat())
                click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};
