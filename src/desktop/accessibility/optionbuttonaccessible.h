#pragma once

#include <QAccessibleWidget>

class QRadioButton;

// An option button of the lesson window, told as the toolkit tells any option button (role,
// state, name and actions as Qt's own interface for one has them), but at its real place on
// the screen: Qt's own reports it in the program's pixels, which under a scale factor are a
// fraction of where it is.
class OptionButtonAccessible : public QAccessibleWidget
{
public:
    explicit OptionButtonAccessible(QRadioButton *button);
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QRadioButton *button() const;
};
