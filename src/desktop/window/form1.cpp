#include "desktop/window/form1.h"

#include "core/controls/control.h"
#include "core/controls/layout.h"
#include "desktop/accessibility/accessiblewindow.h"
#include "desktop/accessibility/canvasaccessible.h"
#include "desktop/accessibility/lessoncorners.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/canvas/canvas.h"
#include "desktop/canvas/overlay.h"
#include "desktop/print/desktopprinthost.h"
#include "desktop/print/lessondialogs.h"
#include "desktop/print/pagepicture.h"
#include "desktop/print/printservice.h"
#include "desktop/window/appicon.h"
#include "desktop/window/controlwidgets.h"
#include "desktop/window/focusvisibility.h"
#include "desktop/window/fonts.h"
#include "desktop/window/lessonkeys.h"
#include "desktop/window/windowpicture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

Form1::Form1(PrintService *printer, LessonDialogs *dialogs, QWidget *parent)
    : QWidget(parent), m_host(*this), m_core(std::make_unique<LessonCore>(&m_host))
{
    InstallWindowAccessible();
    InstallCanvasAccessible();
    Lesson &L = m_core->lesson();
    if (!printer) {
        m_ownPrinter = CreateSystemPrintService();
        printer = m_ownPrinter.get();
    }
    if (!dialogs) {
        m_ownDialogs = std::make_unique<QtLessonDialogs>(this);
        dialogs = m_ownDialogs.get();
    }
    new FocusVisibility(this);
    m_clock.start();
    m_page = std::make_unique<WindowPicture>(*this);
    m_print = std::make_unique<DesktopPrintHost>(*dialogs, *printer, *m_page);
    m_core->setPrintHost(m_print.get());
    build(false);
    m_corners = std::make_unique<LessonCorners>(L);
    widgets().gamen->setCorners(m_corners.get());
    // A screen reader that looked while the window was being built may hold a plain
    // interface for it; the frame with its reading order replaces it.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
        iface && !dynamic_cast<WindowAccessible *>(iface)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

Form1::Form1(PageCopy) : m_host(*this), m_core(std::make_unique<LessonCore>(nullptr))
{
    setAttribute(Qt::WA_DontShowOnScreen);
    build(true);
}

Form1::~Form1()
{
    // The controls go before the widgets do: nothing may read them from the accessibility
    // bus while the children are being destroyed.
    widgets().gamen->setCorners(nullptr);
    m_core->setObserver(nullptr);
    // The canvas widget shows the core's canvas, which goes with the core before the
    // children do.
    delete widgets().gamen;
    widgets().gamen = nullptr;
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

Widgets &Form1::widgets()
{
    return m_widgets->widgets();
}

void Form1::build(bool quiet)
{
    createWindow();
    m_widgets = std::make_unique<ControlWidgets>(*this, m_core->controls());
    m_widgets->setQuiet(quiet);
    m_widgets->build();
    createCanvas();
    m_core->setObserver(m_widgets.get());
    connectInput();
    setTabOrderFromLayout();
    m_core->start();
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const LayoutScale layout = ScaleToFit(size());
    if (layout == m_layout)
        return;
    m_layout = layout;
    ApplyLayoutScale(widgets(), controls(), layout);
    m_widgets->forgetWidths(); // measured in the former font
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    // Keys a focused control did not take. Escape leaves full screen only when nothing
    // closer to the user (a canvas selection, say) wanted it. A held key repeats; full screen
    // changes once per press.
    const std::int64_t now = m_clock.elapsed();
    if (event->key() == Qt::Key_F11 || event->matches(QKeySequence::FullScreen)) {
        if (!event->isAutoRepeat())
            showFullScreenState(m_fullScreen.press(isFullScreen(), now));
        return;
    }
    if (event->key() == Qt::Key_Escape
        && (isFullScreen() || m_fullScreen.wanted(isFullScreen(), now))) {
        showFullScreenState(m_fullScreen.leave(now));
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form1::showFullScreenState(bool on)
{
    setWindowState(on ? windowState() | Qt::WindowFullScreen
                      : windowState() & ~Qt::WindowFullScreen);
}

void Form1::createWindow()
{
    setWindowTitle(toQt(controls().Form1->caption()));
    setWindowIcon(LessonIcon());
    // The layout's own size; any other size scales the whole layout (resizeEvent).
    resize(ClientWidth, ClientHeight);
    setMinimumSize(ClientWidth / 4, ClientHeight / 4);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(WindowColour));
    setPalette(pal);
    setAutoFillBackground(true);
    // The dialog font of the layout: controls without a font of their own use it.
    QFont dialogFont(GothicFace);
    dialogFont.setPointSizeF(DialogFontPoints);
    setFont(dialogFont);
}

void Form1::setTabOrderFromLayout()
{
    QWidget *previous = nullptr;
    for (const char *n : LessonCore::tabOrder()) {
        auto *w = findChild<QWidget *>(QLatin1String(n), Qt::FindDirectChildrenOnly);
        Q_ASSERT(w);
        if (previous && w)
            setTabOrder(previous, w);
        previous = w;
    }
}

void Form1::createCanvas()
{
    auto *gamen = new Canvas(&m_core->canvas(), this);
    gamen->setObjectName(QStringLiteral("gamen"));
    gamen->setGeometry(toQt(CanvasPlace));
    gamen->setAccessibleName(QStringLiteral("作図画面"));
    gamen->setAccessibleDescription(
        QStringLiteral("Ａ、Ｂ、Ｃ、Ｄ、Ｐ、Ｑ、Ｒのキーか Tab "
                       "で頂点を選び、矢印キーで1ピクセル、Shift と矢印キーで"
                       "10ピクセル動かします。Esc で選択をやめ、Delete でメモと跡を消します。"
                       "直線とメモでは矢印キーで十字を動かし、Space か Enter "
                       "で引き始めと引き終わりを決めます。Esc で引きかけの直線をやめます。"));
    widgets().gamen = gamen;
    // The letters' fonts: the layout's faces, and the dialog font as the window has it now
    // (a scaled layout scales its controls' fonts, never what the canvas lays out).
    gamen->setFontLookup([this, dialog = font()](const FontSpec &spec) {
        QFont f = spec.face == FontSpec::Dialog ? dialog : m_widgets->fontOf(spec);
        if (spec.face == FontSpec::Dialog && spec.bold)
            f.setBold(true);
        return f;
    });
}

void Form1::connectInput()
{
    // The pupil's clicks go to the control, which runs the handler by the change rule; what
    // the lesson sets comes back through the observer with these signals quiet. The option
    // let go by the group's exclusive choice still says so: the lesson has let it go already.
    for (Control *c : controls().all) {
        QWidget *w = widgets().widget(c);
        switch (c->kind()) {
        case Control::Button:
            connect(static_cast<QPushButton *>(w), &QPushButton::clicked, this,
                    [this, c] { input([c] { c->click(); }); });
            break;
        case Control::Check:
            connect(static_cast<QCheckBox *>(w), &QCheckBox::toggled, this,
                    [this, c](bool on) { input([c, on] { c->setChecked(on); }); });
            break;
        case Control::Option:
            connect(static_cast<QRadioButton *>(w), &QRadioButton::toggled, this,
                    [this, c](bool on) {
                        if (on)
                            input([c] { c->setChecked(true); });
                    });
            break;
        default:
            break;
        }
    }

    Canvas *gamen = widgets().gamen;
    LessonCore &core = *m_core;
    connect(gamen, &Canvas::mouseDown, this,
            [this, &core](int button, Qt::KeyboardModifiers, float x, float y) {
                input([&core, button, x, y] { core.pointerDown(button, x, y); });
            });
    connect(gamen, &Canvas::mouseMove, this,
            [this, &core](int button, Qt::KeyboardModifiers, float x, float y) {
                input([&core, button, x, y] { core.pointerMove(button, x, y); });
            });
    connect(gamen, &Canvas::mouseUp, this,
            [this, &core](int button, Qt::KeyboardModifiers, float x, float y) {
                input([&core, button, x, y] { core.pointerUp(button, x, y); });
            });
    gamen->setKeyHandler([this, &core, gamen](int key, Qt::KeyboardModifiers modifiers) {
        bool taken = false;
        input([&] { taken = core.key(LessonKeyOf(key), LessonModifiersOf(modifiers)); });
        gamen->syncCorners(); // the mark and the screen reader follow the chosen corner at once
        return taken;
    });
    gamen->setFocusLeftHandler([this, &core] { input([&core] { core.focusLeft(); }); });
}

void Form1::input(const std::function<void()> &step)
{
    // Input that arrives while the core is busy with other input (a widget's signal while its
    // change is being shown) belongs to that input: the corners follow once, at its end.
    ++m_inputDepth;
    step();
    if (--m_inputDepth == 0)
        inputDone();
}

void Form1::inputDone()
{
    // Showing or hiding a readout row tells or hides that corner's angle on the canvas too.
    if (m_widgets->takeCornersChanged())
        widgets().gamen->syncCorners();
}
