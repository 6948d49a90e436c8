#pragma once

#include "core/base/fontspec.h"
#include "core/base/geometry.h"
#include "core/base/rgb.h"

#include <functional>
#include <string>
#include <vector>

class Control;

// What of a control changed, for the face that shows it.
enum class ControlChange { Caption, Visible, Enabled, Checked, Bold, Place, Font };

// The face that shows the controls: told of every change of a control's live state, after the
// change and before any handler it runs.
class ControlObserver
{
public:
    virtual ~ControlObserver() = default;
    virtual void controlChanged(const Control &control, ControlChange change) = 0;
};

// One control of the window as data: what it is (kind, name, index), how the layout draws it
// (caption, place, font, colours) and its live state (visible, enabled, checked, bold). Faces
// build their widgets from it and keep them in step; the lesson's handlers read and change
// only this.
//
// The change rule: a value set from code runs the control's handler exactly as a click does,
// once, and only when the value changes. Option buttons of one group are one choice: checking
// one unchecks the one checked before (its handler runs for the new one only), and the checked
// one cannot be unchecked but by checking another.
class Control
{
public:
    enum Kind { Window, Button, Option, Check, Label, Canvas };

    Control(Kind kind, std::string name, int index = -1);
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    Kind kind() const { return m_kind; }
    // The name of its array ("Option1") and its index there, -1 for a control of its own.
    const std::string &name() const { return m_name; }
    int index() const { return m_index; }
    // "Option1(3)", or the name alone.
    std::string objectName() const;

    const std::string &caption() const { return m_caption; }
    const std::string &text() const { return m_caption; }
    void setCaption(const std::string &caption);
    void setText(const std::string &caption) { setCaption(caption); }

    Rect place() const { return m_place; }
    void setPlace(const Rect &place);
    const FontSpec &font() const { return m_font; }
    void setFont(const FontSpec &font);
    bool isBold() const { return m_font.bold; }
    void setBold(bool bold);

    bool isVisible() const { return m_visible; }
    bool isHidden() const { return !m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    bool isChecked() const { return m_checked; }
    // Check boxes and option buttons; a no-op for the rest.
    void setChecked(bool checked);
    // A click: a button runs its handler, a check box turns over, an option is chosen.
    void click();

    // Takes over another control's live state (caption, visible, enabled, checked, bold),
    // telling the face but running no handler and leaving the group alone: for a copy of the
    // window that only shows what the original shows.
    void showStateOf(const Control &other);

    // The handler of a button's click, of a check box's every change, of an option's being
    // chosen (run with true only).
    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    // Options checked together are one choice; the group outlives its options.
    void setGroup(std::vector<Control *> *group) { m_group = group; }
    void setObserver(ControlObserver *observer) { m_observer = observer; }

    // How the layout draws it; set once, when the table is built.
    Rgb textColour = MakeRgb(0, 0, 0);
    Rgb backgroundColour = 0;
    bool hasBackground = false;
    bool autoSize = false;
    bool alignRight = false;
    bool switchesMode = false; // a button bold while its tool or display is on
    // What a screen reader says, where the caption does not read well aloud.
    std::string accessibleName;
    std::string accessibleDescription;

private:
    void changed(ControlChange change);

    Kind m_kind;
    std::string m_name;
    int m_index;
    std::string m_caption;
    Rect m_place;
    FontSpec m_font;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checked = false;
    std::function<void()> m_handler;
    std::vector<Control *> *m_group = nullptr;
    ControlObserver *m_observer = nullptr;
};

// Bold captions mark the tool or display that is switched on.
inline void SetBold(Control *button, bool bold)
{
    button->setBold(bold);
}
