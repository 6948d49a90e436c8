#include "core/commands/lessoncore.h"

#include "core/canvas/palette.h"
#include "core/commands/commands.h"
#include "core/commands/readoutpanel.h"
#include "core/commands/startup.h"
#include "core/controls/control.h"
#include "core/controls/controltable.h"
#include "core/controls/layout.h"
#include "core/tools/auxlines.h"
#include "core/tools/keyboarddrag.h"
#include "core/tools/keypointer.h"
#include "core/tools/linetool.h"
#include "core/tools/memopen.h"
#include "core/tools/mousedispatch.h"

LessonCore::LessonCore(LessonHost *host, PrintHost *print)
    : m_readouts(m_ui.Label5), m_lesson {m_state, m_ui, m_readouts, host, print}
{
    BuildControls(m_ui);
    m_ui.gamen = &m_canvas;
    connectHandlers();
}

void LessonCore::connectHandlers()
{
    Lesson &L = m_lesson;
    const auto onClick = [&L](Control *c, void (*handler)(Lesson &)) {
        c->setHandler([&L, handler] { handler(L); });
    };
    onClick(m_ui.Command1, Command1_Click);
    onClick(m_ui.Command2, Command2_Click);
    onClick(m_ui.Command3, Command3_Click);
    onClick(m_ui.Command4, Command4_Click);
    onClick(m_ui.Command5, Command5_Click);
    onClick(m_ui.Command6, Command6_Click);
    onClick(m_ui.Command7, Command7_Click);
    onClick(m_ui.Command8, Command8_Click);

    // A change of value, by the pupil or from code, runs the handler (the change rule is the
    // control's); option handlers run for the newly chosen button.
    const auto onIndexed = [&L](auto &array, void (*handler)(Lesson &, int)) {
        for (int i = 0; i < int(array.size()); ++i)
            array[i]->setHandler([&L, handler, i] { handler(L, i); });
    };
    onIndexed(m_ui.Option1, Option1_Click);
    onIndexed(m_ui.Option2, Option2_Click);
    onIndexed(m_ui.Check1, Check1_Click);
    onIndexed(m_ui.Check2, Check2_Click);
    onClick(m_ui.Check4, Check4_Click);
    // Check3 (nonClear) has no handler: the drag reads its value.
}

void LessonCore::start()
{
    createOverlays();
    Form_Load(m_lesson);
}

void LessonCore::createOverlays()
{
    LessonCanvas &gamen = m_canvas;
    // Paint order: grid, then the user and auxiliary lines, then the figures' sides, then
    // the keyboard's crosshair.
    enum { GridLayer, SlotLayer, SideLayer, KeyPointerLayer };
    constexpr int KeyCrossWidth = 2; // the dark bar; its white band is three times as wide
    const Rgb black = MakeRgb(0, 0, 0), grey = MakeRgb(192, 192, 192), red = MakeRgb(255, 0, 0);
    const Rgb white = MakeRgb(255, 255, 255);
    const auto line = [&gamen](int layer, Rgb colour, int width) {
        OverlayLine *l = gamen.addLine(layer);
        l->setBorderColor(colour);
        l->setBorderWidth(width);
        return l;
    };
    for (auto &l : m_ui.Line4)
        l = line(SlotLayer, red, 4);
    for (auto &l : m_ui.Line1)
        l = line(SideLayer, black, 4);
    for (auto &l : m_ui.Line5)
        l = line(SideLayer, black, 4);
    for (int i = 0; i < 2; ++i) {
        m_grid[i] = std::make_unique<OverlayLineArray>(&gamen, GridLayer);
        (*m_grid[i])[0]->setBorderColor(grey);
        (*m_grid[i])[0]->setBorderWidth(1);
    }
    m_ui.Line2 = m_grid[0].get();
    m_ui.Line3 = m_grid[1].get();

    for (int i = 0; i < 2; ++i) {
        // Seen only on the focused canvas, never in the drawing; placed by the tools.
        m_ui.KeyCrossBand[i] = line(KeyPointerLayer, white, 3 * KeyCrossWidth);
        m_ui.KeyCrossBar[i] = line(KeyPointerLayer, FocusMarkColour, KeyCrossWidth);
        for (OverlayLine *l : {m_ui.KeyCrossBand[i], m_ui.KeyCrossBar[i]}) {
            l->setOnlyWithFocus(true);
            l->setVisible(false);
        }
    }

    m_ui.Shape1 = gamen.addShape();
    m_ui.Shape1->setBorderColor(grey);
    m_ui.Shape1->setWidth(49);
    m_ui.Shape1->setHeight(33);

    const auto letter = [&gamen, black, white](const char *caption, const FontSpec &font) {
        OverlayLabel *l = gamen.addLabel();
        l->setFont(font);
        l->setColours(black, white);
        l->setCaption(caption);
        return l;
    };
    // The letters are as high as the layout's face draws them.
    const auto vertexLetter = [&letter](const char *caption, const FontSpec &font) {
        OverlayLabel *l = letter(caption, font);
        l->setHeightToEm(true);
        return l;
    };
    const FontSpec mincho {FontSpec::Mincho, 21.75, true};
    const char *const quadLetters[] = {"Ａ", "Ｂ", "Ｃ", "D"};
    for (int i = 0; i < 4; ++i)
        m_ui.Label2[i] = vertexLetter(quadLetters[i], mincho);
    const char *const triLetters[] = {"Ｐ", "Ｑ", "Ｒ"};
    for (int i = 0; i < 3; ++i)
        m_ui.Label8[i] = vertexLetter(triLetters[i], mincho);
    m_ui.Label7 = letter("", FontSpec {}); // the dialog font
    m_ui.Label7->setPlace(8, 8);
}

void LessonCore::setObserver(ControlObserver *observer)
{
    for (Control *c : m_ui.all)
        c->setObserver(observer);
}

void LessonCore::pointerDown(int button, float x, float y)
{
    PointerDown(m_lesson, button, x, y);
}

void LessonCore::pointerMove(int button, float x, float y)
{
    PointerMove(m_lesson, button, x, y);
}

void LessonCore::pointerUp(int button, float x, float y)
{
    gamen_MouseUp(m_lesson, button, x, y);
}

bool LessonCore::click(const std::string &name, int index)
{
    Control *c = FindControl(m_ui, name.c_str(), index);
    if (!c)
        return false;
    c->click();
    return true;
}

bool LessonCore::key(LessonKey key, int modifiers)
{
    return gamen_KeyDown(m_lesson, key, modifiers);
}

void LessonCore::focusLeft()
{
    gamen_FocusLeft(m_lesson);
}

const std::vector<const char *> &LessonCore::tabOrder()
{
    return TabOrder();
}
