#pragma once

// The size and resolution of the window's picture on a printed page. Pure arithmetic: the sheet
// comes from the print system, the picture is made by the window, the page by the print service.

// A sheet of paper as the print system names it, in millimetres; zero where it says nothing.
struct PaperSheet
{
    double widthMm = 0;
    double heightMm = 0;

    bool operator==(const PaperSheet &o) const
    {
        return widthMm == o.widthMm && heightMm == o.heightMm;
    }
};

// What a printer takes for a job that asks for nothing: its sheet and its resolution, each zero
// where the print system does not say.
struct PrinterDefaults
{
    PaperSheet sheet;
    int dpi = 0;
};

// Kept clear at each edge of the sheet: what printers cannot reach.
constexpr double PageMarginMm = 10;
// The least resolution of a page's picture: what printers print text sharply at.
constexpr int PageDpi = 300;
// The most: a finer printer gains nothing a pupil can see, and each doubling takes four times
// the memory.
constexpr int MostPageDpi = 600;
// The most pixels a page's picture holds, whatever the sheet: a poster-sized sheet gets fewer
// dots per inch instead. Drawing the page takes the picture (four bytes a pixel) and, for the
// canvas within it, several images nearly as large: the program grows by about 240 MB at this
// size (from 170 MB to 310 MB printing Letter at 478 dpi; an A4 page at 300 dpi has 7 million).
constexpr long long MostPagePixels = 16'000'000;

// A page's picture: the sheet it goes on (turned landscape), the resolution it is made at, and
// its size in pixels at that resolution.
struct PagePlan
{
    PaperSheet sheet;
    int dpi = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PagePlan &o) const
    {
        return sheet == o.sheet && dpi == o.dpi && width == o.width && height == o.height;
    }
};

// Whether a picture can go on the sheet: it leaves at least an inch within the margins each way,
// and is no larger than a sheet a classroom prints on (not a roll).
bool UsableSheet(PaperSheet sheet);

// The picture of the given proportions at its largest on a landscape page of the usable sheet,
// within the margins, at the printer's resolution but at least PageDpi and at most MostPageDpi,
// and then at the finest whole resolution that keeps it within MostPagePixels.
PagePlan PlanPage(int contentWidth, int contentHeight, PaperSheet sheet, int printerDpi);
