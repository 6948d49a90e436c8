#pragma once

#include "core/commands/lessoncore.h"
#include "desktop/bridge/widgettable.h"
#include "desktop/window/desktophost.h"
#include "desktop/window/fullscreentoggle.h"
#include "desktop/window/layoutscale.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <memory>

class ControlWidgets;
class LessonCorners;
class LessonDialogs;
class PagePicture;
class PrintHost;
class PrintService;

// The lesson window: the desktop face of the lesson's core. It makes its widgets from the
// core's control table and keeps them in step with it, shows the canvas, and hands the
// pupil's input to the core. It holds none of the behaviour.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    // Services left null get the system's own (the default printer, real dialogs).
    explicit Form1(PrintService *printer = nullptr, LessonDialogs *dialogs = nullptr,
                   QWidget *parent = nullptr);
    // A copy of the window for the printed page: never shown, never heard by a screen reader,
    // with no services; it only shows what it is given (PagePicture).
    struct PageCopy
    {
    };
    explicit Form1(PageCopy);
    ~Form1() override;

    LessonCore &core() { return *m_core; }
    FormState &state() { return m_core->state(); }
    Controls &controls() { return m_core->controls(); }
    Lesson &lesson() { return m_core->lesson(); }
    // The widgets that show the controls, by the controls' names.
    Widgets &widgets();
    // The window's picture of itself for the printed page (none on a copy).
    PagePicture *pagePicture() { return m_page.get(); }

    // The scale and place the layout is shown at now.
    const LayoutScale &layoutScale() const { return m_layout; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build(bool quiet);
    void createWindow();
    void createCanvas();
    void connectInput();
    void setTabOrderFromLayout();
    // Hands a piece of input to the core; after it, what the canvas's corners say follows.
    void input(const std::function<void()> &step);
    void inputDone();
    void showFullScreenState(bool on);

    DesktopHost m_host;
    std::unique_ptr<LessonCore> m_core;
    std::unique_ptr<ControlWidgets> m_widgets;
    std::unique_ptr<PrintService> m_ownPrinter;
    std::unique_ptr<LessonDialogs> m_ownDialogs;
    std::unique_ptr<PagePicture> m_page;
    std::unique_ptr<PrintHost> m_print;
    std::unique_ptr<LessonCorners> m_corners;
    LayoutScale m_layout;
    FullScreenToggle m_fullScreen;
    QElapsedTimer m_clock;
    int m_inputDepth = 0;
};
