#pragma once

#include "core/figure/formstate.h"
#include "core/controls/controls.h"
#include "desktop/window/fullscreentoggle.h"
#include "desktop/window/layoutscale.h"
#include "core/lesson/lesson.h"
#include "desktop/accessibility/controlsreading.h"
#include "desktop/accessibility/lessoncorners.h"
#include "desktop/window/valuelabels.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

class OverlayLineArray;
class PagePicture;
class PrintService;
class LessonDialogs;
class QButtonGroup;

// The lesson window. It creates the controls from the layout tables, connects each control's
// event to its handler in the subsystem that owns it, and runs start-up. It holds the state
// but none of the behaviour.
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

    FormState &state() { return m_state; }
    Controls &controls() { return m_ui; }
    Lesson &lesson() { return m_lesson; }

    // The scale and place the layout is shown at now.
    const LayoutScale &layoutScale() const { return m_layout; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void nameControls();
    void setTabOrderFromLayout();
    void createCanvas();
    void connectHandlers();
    void showFullScreenState(bool on);

    FormState m_state;
    Controls m_ui;
    ValueLabels m_readouts;
    std::unique_ptr<PrintService> m_ownPrinter;
    std::unique_ptr<LessonDialogs> m_ownDialogs;
    std::unique_ptr<PagePicture> m_page;
    Lesson m_lesson;
    LessonCorners m_corners;
    ControlsReading m_reading; // what a screen reader is told of the window's order
    std::unique_ptr<OverlayLineArray> m_grid[2];
    QButtonGroup *m_options = nullptr;
    LayoutScale m_layout;
    FullScreenToggle m_fullScreen;
    QElapsedTimer m_clock;
};
