#pragma once

#include "core/print/pageplan.h"

#include <QSize>

#include <functional>

class QImage;

// The window as its printed page shows it, at the page's resolution: what printing asks of the
// window. The window makes it (it alone knows its controls and how they are laid out at a
// scale); printing only says for which page and takes the picture when it comes.
class PagePicture
{
public:
    using Done = std::function<void(const QImage &)>;

    virtual ~PagePicture() = default;
    // Takes what the window shows now, for the page of the plan; the picture comes later, on
    // the window's thread. A picture still being drawn is dropped for the new one, and so is
    // one whose maker goes away first.
    virtual void take(const PagePlan &page, Done done) = 0;
    // Whether a picture is being drawn.
    virtual bool isTaking() const = 0;

    // The page for the printer that says this of itself: the layout at its largest on the
    // printer's sheet, at its resolution within the bounds of PlanPage. With nothing said (and
    // for a PDF file), the usual sheet at 300 dpi.
    static PagePlan planFor(const PrinterDefaults &printer);
    // The picture's size on the usual sheet at 300 dpi.
    static QSize pictureSize();
};
