#include "window/commands.h"

#include "canvas/canvas.h"
#include "canvas/overlay.h"
#include "canvas/printservice.h"
#include "window/controls.h"
#include "window/layout.h"
#include "window/layoutscale.h"
#include "window/lesson.h"
#include "window/lessondialogs.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

const QString PromptTitle = QStringLiteral("印刷");
// Two carriage returns between the sentences; the dialog shows them as line breaks.
const QString Prompt
    = QStringLiteral("名前を入力してください。\r\r名前を入力しないと印刷できません。");
const QString NamePrefix = QStringLiteral("名前：");

} // namespace

QString SuggestedPdfName(const QString &name)
{
    QString base;
    for (QChar ch : name) {
        const bool unsafe = ch.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(ch)
            || ch.category() == QChar::Other_Control;
        base += unsafe ? QLatin1Char('_') : ch;
    }
    base = base.trimmed();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    if (base.size() > 80)
        base.truncate(80);
    if (base.isEmpty())
        base = PromptTitle;
    return base + QStringLiteral(".pdf");
}

void Command6_Click(Lesson &L)
{
    Controls &ui = L.ui;
    const QString name = L.dialogs->askText(PromptTitle, Prompt);
    if (name.isEmpty())
        return;

    // Without a printer the page can still go into a PDF file; declining changes nothing.
    QString pdfFile;
    if (!L.printer->hasPrinter()) {
        if (!L.dialogs->offerPdf())
            return;
        pdfFile = L.dialogs->pdfFileName(SuggestedPdfName(name));
        if (pdfFile.isEmpty())
            return;
    }

    CanvasImage &canvas = ui.gamen->drawing();
    const QString oldCaption = ui.Label7->caption();
    const QImage oldBackground = canvas.background();

    ui.Label7->setCaption(NamePrefix + name);
    canvas.snapshot();
    // The layout alone, not the margin around it: the page shows the window's proportions at
    // whatever size the window has on screen, the larger the sharper.
    const QRect layout = ScaleToFit(ui.Form1->size()).map(QRect(0, 0, ClientWidth, ClientHeight));
    const QImage window = ui.Form1->grab(layout).toImage();
    const bool printed = pdfFile.isEmpty() ? L.printer->printPage(window, NamePrefix + name)
                                           : L.printer->printPdf(window, pdfFile);
    if (!printed) {
        // A failed job leaves the window as it was before the command.
        ui.Label7->setCaption(oldCaption);
        canvas.setBackground(oldBackground);
        L.dialogs->printFailed();
    }
}
