#include "desktop/window/form1.h"

#include "desktop/canvas/canvas.h"
#include "desktop/accessibility/canvasaccessible.h"
#include "desktop/canvas/overlay.h"
#include "core/canvas/palette.h"
#include "desktop/print/printservice.h"
#include "core/tools/auxlines.h"
#include "core/tools/keyboarddrag.h"
#include "core/tools/keypointer.h"
#include "core/tools/linetool.h"
#include "core/tools/memopen.h"
#include "core/tools/mousedispatch.h"
#include "desktop/accessibility/accessiblewindow.h"
#include "desktop/accessibility/cornerteller.h"
#include "desktop/window/appicon.h"
#include "core/commands/commands.h"
#include "desktop/window/controlstyle.h"
#include "desktop/window/focusvisibility.h"
#include "desktop/window/fonts.h"
#include "core/controls/layout.h"
#include "desktop/window/layoutscale.h"
#include "desktop/window/lessonbuttons.h"
#include "desktop/print/lessondialogs.h"
#include "desktop/window/lessonstyle.h"
#include "desktop/print/pagepicture.h"
#include "core/commands/readoutpanel.h"
#include "core/commands/startup.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int KeyCrossWidth = 2; // the dark bar; its white band is three times as wide

QFont fontOf(const FontSpec &spec, const QFont &fallback)
{
    if (!spec.face)
        return fallback;
    QFont f(*spec.face);
    f.setPointSizeF(spec.points);
    f.setBold(spec.bold);
    return f;
}

} // namespace

Form1::Form1(PrintService *printer, LessonDialogs *dialogs, QWidget *parent)
    : QWidget(parent),
      m_readouts(m_ui.Label5), m_lesson {m_state, m_ui, m_readouts, printer, dialogs},
      m_corners(m_lesson), m_reading(m_ui)
{
    InstallWindowAccessible(this, &m_reading);
    InstallCanvasAccessible();
    if (!printer) {
        m_ownPrinter = CreateSystemPrintService();
        m_lesson.printer = m_ownPrinter.get();
    }
    if (!dialogs) {
        m_ownDialogs = std::make_unique<QtLessonDialogs>(this);
        m_lesson.dialogs = m_ownDialogs.get();
    }
    new FocusVisibility(this);
    m_clock.start();
    m_page = std::make_unique<PagePicture>(*this);
    m_lesson.page = m_page.get();
    createControls();
    createCanvas();
    connectHandlers();
    Form_Load(m_lesson);
    TellCorners(m_ui.gamen, &m_corners);
}

Form1::Form1(PageCopy)
    : m_readouts(m_ui.Label5), m_lesson {m_state, m_ui, m_readouts, nullptr, nullptr},
      m_corners(m_lesson), m_reading(m_ui)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    createControls();
    createCanvas();
    connectHandlers();
    Form_Load(m_lesson);
}

Form1::~Form1()
{
    // The controls go before the widgets do: nothing may read them from the accessibility
    // bus while the children are being destroyed.
    UninstallWindowAccessible(this);
    TellCorners(m_ui.gamen, nullptr);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const LayoutScale layout = ScaleToFit(size());
    if (layout == m_layout)
        return;
    m_layout = layout;
    ApplyLayoutScale(m_ui, layout);
    m_readouts.forgetWidths(); // measured in the former font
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

void Form1::createControls()
{
    m_ui.Form1 = this;
    setWindowTitle(QStringLiteral("Form1"));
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

    for (const ButtonSpec &b : ButtonTable()) {
        auto *button = new LessonPushButton(this);
        button->setProperty(SwitchesModeProperty, b.switchesMode);
        button->setText(QString::fromUtf16(b.caption));
        button->setAccessibleName(button->text());
        if (b.description)
            button->setAccessibleDescription(QString::fromUtf16(b.description));
        button->setGeometry(b.place);
        button->setFont(fontOf(ButtonFont, font()));
        button->setStyle(LessonStyle::instance()); // its bold caption stays bold at any scale
        button->setFocusPolicy(Qt::TabFocus);
        m_ui.*b.member = button;
    }

    m_options = new QButtonGroup(this);
    m_options->setExclusive(true); // all seventeen are one choice
    for (const OptionSpec &o : OptionTable()) {
        auto *radio = new LessonOptionButton(QString::fromUtf16(o.caption), this);
        radio->setGeometry(o.place);
        radio->setAccessibleName(QString::fromUtf16(o.group) + u' ' + radio->text());
        m_options->addButton(radio);
        OptionControl(m_ui, o) = radio;
    }
    m_ui.Option1[0]->setChecked(true); // selected in the design

    for (const CheckSpec &c : CheckTable()) {
        auto *box = new LessonCheckBox(QString::fromUtf16(c.caption), this);
        box->setGeometry(c.place);
        box->setAccessibleName(QString::fromUtf16(c.name));
        if (c.description)
            box->setAccessibleDescription(QString::fromUtf16(c.description));
        CheckControl(m_ui, c) = box;
    }

    for (const LabelSpec &l : LabelTable()) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        if (l.font.bold)
            label->setStyle(LessonStyle::instance()); // stays bold at any scale
        const QString caption = QString::fromUtf16(l.caption);
        const QFont labelFont = fontOf(l.font, font());
        // An auto-size label takes the layout's width for its start caption, whatever the
        // face; later captions grow from there.
        label->setFont(l.autoSize ? CondensedToFit(labelFont, caption, l.place.width())
                                  : labelFont);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, QColor(l.text));
        if (l.hasBackground) {
            lp.setColor(QPalette::Window, QColor(l.background));
            label->setAutoFillBackground(true);
        }
        label->setPalette(lp);
        label->setAlignment((l.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        label->setGeometry(l.place);
        if (l.autoSize)
            SetAutoCaption(label, caption);
        else
            label->setText(caption);
        if (l.name)
            label->setAccessibleName(QString::fromUtf16(l.name));
        // Labels lie beneath every clickable control, which takes the press where they meet.
        label->lower();
        LabelControl(m_ui, l) = label;
    }
    nameControls();
}

void Form1::nameControls()
{
    const auto name = [](QWidget *w, const QString &n) { w->setObjectName(n); };
    const auto indexed
        = [](const QString &array, int i) { return QStringLiteral("%1(%2)").arg(array).arg(i); };
    QPushButton *commands[] = {m_ui.Command1, m_ui.Command2, m_ui.Command3, m_ui.Command4,
                               m_ui.Command5, m_ui.Command6, m_ui.Command7, m_ui.Command8};
    for (int i = 0; i < 8; ++i)
        name(commands[i], QStringLiteral("Command%1").arg(i + 1));
    for (int i = 0; i < int(m_ui.Option1.size()); ++i)
        name(m_ui.Option1[i], indexed(QStringLiteral("Option1"), i));
    for (int i = 0; i < int(m_ui.Option2.size()); ++i)
        name(m_ui.Option2[i], indexed(QStringLiteral("Option2"), i));
    for (int i = 0; i < int(m_ui.Check1.size()); ++i)
        name(m_ui.Check1[i], indexed(QStringLiteral("Check1"), i));
    for (int i = 0; i < int(m_ui.Check2.size()); ++i)
        name(m_ui.Check2[i], indexed(QStringLiteral("Check2"), i));
    name(m_ui.Check3, QStringLiteral("Check3"));
    name(m_ui.Check4, QStringLiteral("Check4"));
}

void Form1::setTabOrderFromLayout()
{
    QWidget *previous = nullptr;
    for (const char *n : TabOrder()) {
        auto *w = findChild<QWidget *>(QLatin1String(n), Qt::FindDirectChildrenOnly);
        Q_ASSERT(w);
        if (previous && w)
            setTabOrder(previous, w);
        previous = w;
    }
}

void Form1::createCanvas()
{
    auto *gamen = new Canvas(this);
    gamen->setObjectName(QStringLiteral("gamen"));
    gamen->setGeometry(CanvasPlace);
    gamen->setAccessibleName(QStringLiteral("作図画面"));
    gamen->setAccessibleDescription(
        QStringLiteral("Ａ、Ｂ、Ｃ、Ｄ、Ｐ、Ｑ、Ｒのキーか Tab "
                       "で頂点を選び、矢印キーで1ピクセル、Shift と矢印キーで"
                       "10ピクセル動かします。Esc で選択をやめ、Delete でメモと跡を消します。"
                       "直線とメモでは矢印キーで十字を動かし、Space か Enter "
                       "で引き始めと引き終わりを決めます。Esc で引きかけの直線をやめます。"));
    m_ui.gamen = gamen;

    // Paint order: grid, then the user and auxiliary lines, then the figures' sides, then
    // the keyboard's crosshair.
    enum { GridLayer, SlotLayer, SideLayer, KeyPointerLayer };
    const QColor black(0, 0, 0), grey(192, 192, 192), red(255, 0, 0);
    auto line = [gamen](int layer, const QColor &colour, int width) {
        OverlayLine *l = gamen->addLine(layer);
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
        m_grid[i] = std::make_unique<OverlayLineArray>(gamen, GridLayer);
        (*m_grid[i])[0]->setBorderColor(grey);
        (*m_grid[i])[0]->setBorderWidth(1);
    }
    m_ui.Line2 = m_grid[0].get();
    m_ui.Line3 = m_grid[1].get();

    for (int i = 0; i < 2; ++i) {
        // Seen only on the focused canvas, never in the drawing; placed by the tools.
        m_ui.KeyCrossBand[i] = line(KeyPointerLayer, Qt::white, 3 * KeyCrossWidth);
        m_ui.KeyCrossBar[i] = line(KeyPointerLayer, QColor(FocusMarkColour), KeyCrossWidth);
        for (OverlayLine *l : {m_ui.KeyCrossBand[i], m_ui.KeyCrossBar[i]}) {
            l->setOnlyWithFocus(true);
            l->setVisible(false);
        }
    }

    m_ui.Shape1 = gamen->addShape();
    m_ui.Shape1->setBorderColor(grey);
    m_ui.Shape1->setWidth(49);
    m_ui.Shape1->setHeight(33);

    auto letter = [gamen](const QString &caption, const QFont &font) {
        OverlayLabel *l = gamen->addLabel();
        l->setFont(font);
        l->setColours(Qt::black, Qt::white);
        l->setCaption(caption);
        return l;
    };
    // The letters are as high as the layout's face draws them.
    auto vertexLetter = [&letter](const QString &caption, const QFont &font) {
        OverlayLabel *l = letter(caption, font);
        l->setHeightToEm(true);
        return l;
    };
    QFont mincho(MinchoFace);
    mincho.setPointSizeF(21.75);
    mincho.setBold(true);
    const char16_t *quadLetters[] = {u"Ａ", u"Ｂ", u"Ｃ", u"D"};
    for (int i = 0; i < 4; ++i)
        m_ui.Label2[i] = vertexLetter(QString::fromUtf16(quadLetters[i]), mincho);
    const char16_t *triLetters[] = {u"Ｐ", u"Ｑ", u"Ｒ"};
    for (int i = 0; i < 3; ++i)
        m_ui.Label8[i] = vertexLetter(QString::fromUtf16(triLetters[i]), mincho);
    m_ui.Label7 = letter(QString(), font());
    m_ui.Label7->setPlace(8, 8);
}

void Form1::connectHandlers()
{
    Lesson &L = m_lesson;
    auto onClick = [this, &L](QPushButton *b, void (*handler)(Lesson &)) {
        connect(b, &QPushButton::clicked, this, [&L, handler] { handler(L); });
    };
    onClick(m_ui.Command1, Command1_Click);
    onClick(m_ui.Command2, Command2_Click);
    onClick(m_ui.Command3, Command3_Click);
    onClick(m_ui.Command4, Command4_Click);
    onClick(m_ui.Command5, Command5_Click);
    onClick(m_ui.Command6, Command6_Click);
    onClick(m_ui.Command7, Command7_Click);
    onClick(m_ui.Command8, Command8_Click);

    // A change of value, by the user or from code, runs the handler; setting the value a
    // control already has runs nothing. Option handlers run for the newly selected button.
    for (int i = 0; i < int(m_ui.Option1.size()); ++i)
        connect(m_ui.Option1[i], &QRadioButton::toggled, this, [&L, i](bool on) {
            if (on)
                Option1_Click(L, i);
        });
    for (int i = 0; i < int(m_ui.Option2.size()); ++i)
        connect(m_ui.Option2[i], &QRadioButton::toggled, this, [&L, i](bool on) {
            if (on)
                Option2_Click(L, i);
        });
    for (int i = 0; i < int(m_ui.Check1.size()); ++i)
        connect(m_ui.Check1[i], &QCheckBox::toggled, this, [&L, i] { Check1_Click(L, i); });
    for (int i = 0; i < int(m_ui.Check2.size()); ++i)
        connect(m_ui.Check2[i], &QCheckBox::toggled, this, [&L, i] { Check2_Click(L, i); });
    connect(m_ui.Check4, &QCheckBox::toggled, this, [&L] { Check4_Click(L); });

    connect(m_ui.gamen, &Canvas::mouseDown, this,
            [&L](int button, Qt::KeyboardModifiers, float x, float y) {
                PointerDown(L, button, x, y);
            });
    connect(m_ui.gamen, &Canvas::mouseMove, this,
            [&L](int button, Qt::KeyboardModifiers, float x, float y) {
                PointerMove(L, button, x, y);
            });
    connect(m_ui.gamen, &Canvas::mouseUp, this,
            [&L](int button, Qt::KeyboardModifiers, float x, float y) {
                gamen_MouseUp(L, button, x, y);
            });
    m_ui.gamen->setKeyHandler([&L](int key, Qt::KeyboardModifiers modifiers) {
        return gamen_KeyDown(L, key, modifiers);
    });
    m_ui.gamen->setFocusLeftHandler([&L] { gamen_FocusLeft(L); });

    // Showing or hiding a readout row tells or hides that corner's angle on the canvas too.
    for (QCheckBox *box : {m_ui.Check2[0], m_ui.Check2[1], m_ui.Check4})
        connect(box, &QCheckBox::toggled, m_ui.gamen, &Canvas::syncCorners);

    setTabOrderFromLayout();
}
