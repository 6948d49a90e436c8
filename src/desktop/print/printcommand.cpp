#include "core/commands/commands.h"

#include "desktop/canvas/canvas.h"
#include "desktop/canvas/overlay.h"
#include "desktop/print/printservice.h"
#include "core/figure/formstate.h"
#include "core/controls/controls.h"
#include "core/lesson/lesson.h"
#include "desktop/print/lessondialogs.h"
#include "desktop/print/pagepicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

const QString PromptTitle = QStringLiteral("印刷");
// Two carriage returns between the sentences; the dialog shows them as line breaks.
const QString Prompt
    = QStringLiteral("名前を入力してください。\r\r名前を入力しないと印刷できません。");
const QString NamePrefix = QStringLiteral("名前：");

// Characters that show nothing or break the line: the name would show as something else than
// it is (a bidirectional override turning the extension round), or on two lines in a file
// list. The joiners and tags inside an emoji belong to what it shows and stay.
bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString withoutInvisibles(const QString &text)
{
    QString kept;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        const QList<uint> cluster = QStringView(text).mid(start, end - start).toUcs4();
        const bool emoji = QChar::category(cluster.first()) == QChar::Symbol_Other;
        for (qsizetype i = 0; i < cluster.size(); ++i) {
            const char32_t c = cluster[i];
            if (!isInvisible(c) || (emoji && i > 0 && QChar::category(c) == QChar::Other_Format))
                kept += QString::fromUcs4(&c, 1);
        }
        start = end;
    }
    return kept;
}

// The longest start of the text that ends on a grapheme boundary within the given length.
QString cutAtGrapheme(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(length);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    return text.left(qMax<qsizetype>(graphemes.position(), 0));
}

} // namespace

QString SuggestedPdfName(const QString &name)
{
    QString base;
    for (const char32_t c : withoutInvisibles(name).toUcs4()) {
        const bool unsafe = c < 128 && std::strchr("\\/:*?\"<>|", char(c));
        if (unsafe)
            base += QLatin1Char('_');
        else
            base += QString::fromUcs4(&c, 1);
    }
    base = base.trimmed();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = cutAtGrapheme(base, 80);
    if (base.isEmpty())
        base = PromptTitle;
    return base + QStringLiteral(".pdf");
}

namespace {

// What the print in progress added to the window, to take back if the job fails.
struct PrintUndo
{
    QString caption;
    PixelImage background;
};

// What the pupil has heard of the print in progress: whether its fate was said to be unknown,
// and whether its end has arrived (a message still waiting for the mouse to be let go must not
// come after the end).
struct PrintTold
{
    bool unknown = false;
    bool ended = false;
};
using PrintToldPtr = std::shared_ptr<PrintTold>;

void finishPrint(Lesson &L, const PrintUndo &undo, const PrintToldPtr &told,
                 const PrintResult &result, const QString &name);

using PageReady = std::function<void(const QImage &picture, const PrintUndo &undo)>;

// Puts the name on the canvas and keeps this moment as the canvas's background; the picture
// of the window that goes on the page follows, made for the page of the plan.
void markPrintedMoment(Lesson &L, const QString &name, const PagePlan &page, PageReady then)
{
    Controls &ui = L.ui;
    CanvasImage &canvas = ui.gamen->drawing();
    PrintUndo undo;
    undo.caption = ui.Label7->caption();
    undo.background = canvas.background();
    ui.Label7->setCaption(NamePrefix + name);
    canvas.snapshot();
    L.page->take(page,
                 [undo, then = std::move(then)](const QImage &picture) { then(picture, undo); });
}

// Only what the failed print added goes: ink drawn since and the current figure stay.
void takeBack(Lesson &L, const PrintUndo &undo)
{
    L.ui.Label7->setCaption(undo.caption);
    L.ui.gamen->drawing().setBackground(undo.background);
}

void savePdf(Lesson &L, const QString &name, bool unreachable)
{
    const bool wanted = unreachable ? L.dialogs->offerPdfUnreachable() : L.dialogs->offerPdf();
    const QString file = wanted ? L.dialogs->pdfFileName(SuggestedPdfName(name)) : QString();
    if (file.isEmpty()) {
        L.st.Printing = 0;
        return;
    }
    // A file's page is the usual sheet at 300 dpi, wherever it is printed later.
    const PagePlan page = PagePicture::planFor({});
    markPrintedMoment(
        L, name, page, [&L, page, file, name](const QImage &picture, const PrintUndo &undo) {
            L.printer->printPdf(
                picture, page, file,
                [&L, undo, name, told = std::make_shared<PrintTold>()](const PrintResult &result) {
                    finishPrint(L, undo, told, result, name);
                });
        });
}

// A message that arrives while a mouse button is held (a corner half-dragged, a stroke half
// drawn) waits for the release, so the box never cuts a gesture in two. The print counts as
// running until its message has been seen.
void whenHandsFree(Lesson &L, std::function<void()> show)
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        show();
        return;
    }
    QTimer::singleShot(50, L.ui.Form1, [&L, show = std::move(show)] { whenHandsFree(L, show); });
}

void finishPrint(Lesson &L, const PrintUndo &undo, const PrintToldPtr &told,
                 const PrintResult &result, const QString &name)
{
    if (result.outcome == PrintResult::Unknown) {
        // Not an end: the pupil hears it without a question to answer, and the end follows.
        whenHandsFree(L, [&L, told, text = result.reason] {
            if (told->ended || told->unknown)
                return;
            told->unknown = true;
            L.dialogs->printStatusUnknown(text);
        });
        return;
    }
    told->ended = true;
    const bool wasUnknown = told->unknown;
    if (wasUnknown)
        L.dialogs->printStatusKnown();
    switch (result.outcome) {
    case PrintResult::Completed:
        if (!wasUnknown) {
            L.st.Printing = 0;
            return;
        }
        // The pupil was told the print might not come: now it has.
        whenHandsFree(L, [&L] {
            L.dialogs->printDone();
            L.st.Printing = 0;
        });
        return;
    case PrintResult::Held:
        // The job waits in the queue and comes out later: the printed moment stays.
        whenHandsFree(L, [&L] {
            L.dialogs->printHeld();
            L.st.Printing = 0;
        });
        return;
    case PrintResult::Waiting:
        // The job may still print: the printed moment stays, and the pupil hears what it waits
        // for.
        whenHandsFree(L, [&L, text = result.reason] {
            L.dialogs->printWaiting(text);
            L.st.Printing = 0;
        });
        return;
    case PrintResult::Failed:
        takeBack(L, undo);
        whenHandsFree(L, [&L, reason = result.reason] {
            if (reason.isEmpty())
                L.dialogs->printFailed();
            else
                L.dialogs->printFailedBecause(reason);
            L.st.Printing = 0;
        });
        return;
    case PrintResult::Unreachable:
        takeBack(L, undo);
        whenHandsFree(L, [&L, name] { savePdf(L, name, true); });
        return;
    case PrintResult::Unknown:
        return;
    }
}

void printerFound(Lesson &L, const QString &name, PrinterSearch search, const QString &printer,
                  const PrinterDefaults &defaults)
{
    if (search != PrinterSearch::Found) {
        // Without a printer the page can still go into a PDF file; declining changes nothing.
        whenHandsFree(
            L, [&L, name, search] { savePdf(L, name, search == PrinterSearch::Unreachable); });
        return;
    }
    // The page is made for the printer's own sheet, at its resolution.
    const PagePlan page = PagePicture::planFor(defaults);
    markPrintedMoment(
        L, name, page, [&L, page, printer, name](const QImage &picture, const PrintUndo &undo) {
            L.printer->printPage(
                picture, page, printer, NamePrefix + name,
                [&L, undo, name, told = std::make_shared<PrintTold>()](const PrintResult &result) {
                    finishPrint(L, undo, told, result, name);
                });
        });
}

} // namespace

void Command6_Click(Lesson &L)
{
    // One print at a time: the window goes on while a job is found, sent and followed, and
    // says so to a press meanwhile. It is ready again once the outcome has been told.
    if (L.st.Printing) {
        L.dialogs->printBusy();
        return;
    }
    const QString name = L.dialogs->askText(PromptTitle, Prompt);
    if (name.isEmpty())
        return;
    L.st.Printing = 1;
    L.printer->findPrinter(
        [&L, name](PrinterSearch search, const QString &printer, const PrinterDefaults &defaults) {
            printerFound(L, name, search, printer, defaults);
        });
}
