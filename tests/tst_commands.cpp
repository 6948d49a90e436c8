#include "desktop/bridge/coreqt.h"
#include "lessonfixture.h"

#include "core/canvas/canvasimage.h"
#include "core/canvas/palette.h"
#include "core/commands/commands.h"
#include "core/print/pageplan.h"
#include "desktop/print/pdfname.h"
#include "desktop/print/printpage.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {

// Drops the alpha byte to match the values w.pixel() is compared with: index 11, qRgb(0, 255,
// 255), becomes 0x00ffff.
QRgb pal(int i)
{
    return PaletteColor(i) & 0xffffff;
}

// The paragraphs are parted by carriage returns, which the real dialog has to turn into line
// feeds; realPromptDialog checks that.
const QString Prompt
    = QStringLiteral("名前を入力してください。\r\r名前を入力しないと印刷できません。");

// Everything a user could have changed, to compare a reset window with a new one.
void compareWithStart(LessonWindow &w)
{
    LessonWindow fresh;
    const FormState &a = w.st(), &b = fresh.st();
    QCOMPARE(std::memcmp(a.QuadX, b.QuadX, sizeof a.QuadX), 0);
    QCOMPARE(std::memcmp(a.QuadY, b.QuadY, sizeof a.QuadY), 0);
    QCOMPARE(std::memcmp(a.TriX, b.TriX, sizeof a.TriX), 0);
    QCOMPARE(std::memcmp(a.TriY, b.TriY, sizeof a.TriY), 0);
    QCOMPARE(a.MemoMode + a.LineMode + a.AuxMode + a.LineCount + a.QuadPick + a.GridShown, 0);
    QCOMPARE(a.OuterShown + a.InnerShown, 0);
    QCOMPARE(a.LineColor, 0);
    QCOMPARE(a.PenColor, 12);
    QCOMPARE(w.gamen()->drawing().drawWidth(), 3);
    QCOMPARE(w.image(), fresh.image());

    TestUi &ui = w.ui();
    for (int i = 0; i <= 9; ++i)
        QVERIFY(ui.Label5[i]->isHidden() && ui.Label6[i]->isHidden());
    for (QLabel *l : ui.Label3)
        QVERIFY(l->isHidden());
    for (QCheckBox *c : ui.Check1)
        QVERIFY(!c->isChecked());
    QVERIFY(!ui.Check2[0]->isChecked() && !ui.Check2[1]->isChecked());
    QVERIFY(!ui.Check3->isChecked() && !ui.Check4->isChecked());
    for (const OverlayLine *l : ui.Line4)
        QVERIFY(l->X1() == 1000 && l->X2() == 1000);
    for (int i = 0; i < ui.Line2->size(); ++i)
        QVERIFY(!(*ui.Line2)[i]->isVisible());
    for (int i = 0; i < ui.Line3->size(); ++i)
        QVERIFY(!(*ui.Line3)[i]->isVisible());
    for (QPushButton *b : {ui.Command3, ui.Command4, ui.Command5, ui.Command7, ui.Command8})
        QVERIFY(!b->font().bold());
    QVERIFY(ui.Option2[3]->isChecked());
    for (QRadioButton *o : ui.Option1)
        QVERIFY(!o->isEnabled() && !o->isChecked());
    QVERIFY(!ui.Shape1->isVisible());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(ui.Label2[i]->pos(), fresh.ui().Label2[i]->pos());
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void resetAfterAFullSession();
    void resetWithJointSumShown();
    void grid();
    void printAsksAndPrints();
    void pageIsMadeForThePrintersSheet_data();
    void pageIsMadeForThePrintersSheet();
    void printCancelledChangesNothing();
    void printWithOneBlank();
    void nameIsPlainText();
    void veryLongName();
    void printedMomentStaysUnderLaterDrawing();
    void noPrinterOffersPdf();
    void noPrinterDeclinedChangesNothing();
    void failedJobPutsThingsBack();
    void jobOutcome_data();
    void jobOutcome();
    void printerSearchUnanswered();
    void windowGoesOnWhileAJobRuns();
    void lateMessageWaitsForTheRelease();
    void fateUnknownUntilTheEnd_data();
    void fateUnknownUntilTheEnd();
    void suggestedPdfName_data();
    void suggestedPdfName();
    void realPromptDialog();
    void exitEndsTheEventLoop();
};

void TestCommands::resetAfterAFullSession()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command4); // grid
    w.click(ui.Check2[0]);
    w.click(ui.Check2[1]);
    w.click(ui.Check4);
    w.click(ui.Check3);
    w.drag({600, 100}, {650, 140}, 3);
    w.drag({425, 250}, {400, 230}, 2);
    w.click(ui.Command5);
    w.click(ui.Option2[2]);
    w.drag({50, 50}, {300, 300});
    w.click(ui.Command8);
    w.click(ui.Command3);
    w.click(ui.Option1[7]);
    w.drag({300, 400}, {500, 450}, 3);
    w.move({100, 100}, Qt::NoButton);

    w.click(ui.Command1);
    compareWithStart(w);
    // The next click on any readout box shows its group again.
    w.click(ui.Check2[0]);
    QVERIFY(ui.Label5[0]->isVisible());
}

void TestCommands::resetWithJointSumShown()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Check4);
    QVERIFY(ui.Label5[9]->isVisible());
    w.click(ui.Command1);
    QVERIFY(!ui.Check4->isChecked());
    QVERIFY(ui.Label5[9]->isHidden() && ui.Label6[9]->isHidden());
}

void TestCommands::grid()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    const QImage drawing = w.image().copy();
    w.click(ui.Command4);
    QVERIFY(ui.Command4->font().bold());
    QCOMPARE(w.st().GridShown, 1);
    int shown = 0;
    for (int i = 0; i < ui.Line2->size(); ++i)
        shown += (*ui.Line2)[i]->isVisible();
    for (int i = 0; i < ui.Line3->size(); ++i)
        shown += (*ui.Line3)[i]->isVisible();
    QCOMPARE(shown, 62);
    QCOMPARE(w.gamen()->grab().toImage().pixel(25, 10) & 0xffffff, 0xc0c0c0u);
    QCOMPARE(w.image(), drawing); // the grid is no part of the drawing
    w.click(ui.Command4);
    QVERIFY(!ui.Command4->font().bold());
    QCOMPARE(w.st().GridShown, 0);
    QCOMPARE(w.gamen()->grab().toImage().pixel(25, 10) & 0xffffff, 0xffffffu);
}

void TestCommands::printAsksAndPrints()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.dialogs.answer = QStringLiteral("山田花子");
    w.print();
    QCOMPARE(w.dialogs.askedTitle, QStringLiteral("印刷"));
    QCOMPARE(w.dialogs.askedMessage, Prompt);
    QCOMPARE(toQt(ui.Label7->caption()), QStringLiteral("名前：山田花子"));
    QVERIFY(ui.Label7->isVisible());
    QVERIFY(w.gamen()->drawing().hasBackground());
    QCOMPARE(w.printer.pages, 1);
    // The layout at the page's resolution, whatever the window's size.
    const QImage &page = w.printer.last;
    QCOMPARE(page.size(), PagePicture::pictureSize());
    const double k = page.width() / 1024.0;
    QVERIFY(k * 1024 / (297 - 20) * 25.4 >= 299.5); // dots per inch across an A4 page
    // The printed window shows the name on the canvas: dark text where the label sits.
    int dark = 0;
    for (int y = int(56 * k); y < int((56 + toQt(ui.Label7->size()).height()) * k); ++y)
        for (int x = int(16 * k); x < int((16 + toQt(ui.Label7->size()).width()) * k); ++x)
            dark += qGray(page.pixel(x, y)) < 100;
    QVERIFY(dark > 20 * k * k);
    QCOMPARE(QColor(page.pixel(int(858 * k), int(300 * k))), QColor(192, 255, 192));
}

void TestCommands::pageIsMadeForThePrintersSheet_data()
{
    QTest::addColumn<double>("widthMm"); // the printer's own sheet; 0: it says none
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<int>("printerDpi"); // 0: it says none
    QTest::addColumn<int>("dpi"); // the page's
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("A3") << 297.0 << 420.0 << 300 << 300 << QSize(4724, 3169);
    QTest::newRow("A5 at 1200 dpi") << 148.0 << 210.0 << 1200 << 600 << QSize(4488, 3010);
    QTest::newRow("nothing said") << 0.0 << 0.0 << 0 << 300 << PagePicture::pictureSize();
}

// The page is made for the sheet and resolution of the printer found, whatever the window's
// size: at least 300 dpi across the sheet. The window's picture fills it: the panel's light
// green and the name where the layout, scaled, puts them. A PDF file's page stays the usual
// sheet at 300 dpi.
void TestCommands::pageIsMadeForThePrintersSheet()
{
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(int, printerDpi);
    QFETCH(int, dpi);
    QFETCH(QSize, pixels);
    LessonWindow w;
    w.show();
    w.form->resize(700, 500);
    w.printer.defaults = {{widthMm, heightMm}, printerDpi};
    w.dialogs.answer = QStringLiteral("山田花子");
    w.print();
    QCOMPARE(w.printer.pages, 1);
    const QImage &page = w.printer.last;
    QCOMPARE(page.size(), pixels);
    QCOMPARE(QSize(w.printer.lastPlan.width, w.printer.lastPlan.height), pixels);
    QCOMPARE(w.printer.lastPlan.dpi, dpi);
    const PaperSheet sheet = widthMm > 0 ? PaperSheet {widthMm, heightMm} : DefaultSheet();
    QCOMPARE(w.printer.lastPlan.sheet, sheet);
    const double across = std::max(sheet.widthMm, sheet.heightMm) - 20;
    QVERIFY(page.width() / (across / 25.4) >= 299.5);
    const double k = page.width() / 1024.0;
    QCOMPARE(QColor(page.pixel(int(858 * k), int(300 * k))), QColor(192, 255, 192));
    int dark = 0;
    const QSize name = toQt(w.ui().Label7->size());
    for (int y = int(56 * k); y < int((56 + name.height()) * k); ++y)
        for (int x = int(16 * k); x < int((16 + name.width()) * k); ++x)
            dark += qGray(page.pixel(x, y)) < 100;
    QVERIFY(dark > 20 * k * k);

    w.printer.present = false;
    w.dialogs.acceptPdf = true;
    w.dialogs.pdfPath = QStringLiteral("/tmp/lesson.pdf");
    w.print();
    QCOMPARE(w.printer.pdfs, 1);
    QCOMPARE(w.printer.lastPlan, PagePicture::planFor({}));
    QCOMPARE(w.printer.last.size(), PagePicture::pictureSize());
}

void TestCommands::printCancelledChangesNothing()
{
    LessonWindow w;
    w.show();
    w.dialogs.answer = QString();
    w.print();
    QCOMPARE(w.dialogs.asked, 1);
    QCOMPARE(w.printer.pages, 0);
    QCOMPARE(toQt(w.ui().Label7->caption()), QString());
    QVERIFY(!w.gamen()->drawing().hasBackground());
}

void TestCommands::printWithOneBlank()
{
    LessonWindow w;
    w.show();
    w.dialogs.answer = QStringLiteral(" ");
    w.print();
    QCOMPARE(toQt(w.ui().Label7->caption()), QStringLiteral("名前： "));
    QCOMPARE(w.printer.pages, 1);
}

void TestCommands::nameIsPlainText()
{
    LessonWindow w;
    w.show();
    w.dialogs.answer = QStringLiteral("<b>x</b><img src=a.png>");
    w.print();
    QCOMPARE(toQt(w.ui().Label7->caption()), QStringLiteral("名前：<b>x</b><img src=a.png>"));
    // Shown as typed: as wide as the literal characters, not as rendered markup.
    const QFontMetrics m(w.gamen()->fontFor(w.ui().Label7->font()));
    QCOMPARE(toQt(w.ui().Label7->size()).width(),
             m.horizontalAdvance(toQt(w.ui().Label7->caption())));
}

void TestCommands::veryLongName()
{
    LessonWindow w;
    w.show();
    w.dialogs.answer = QString(10000, QChar(u'名'));
    w.print();
    QCOMPARE(w.printer.pages, 1);
    QCOMPARE(toQt(w.ui().Label7->caption()).size(), 10003);
    QVERIFY(w.ui().Label7->size().width > 10000); // auto-sized to all of it ...
    // ... but only what can show is drawn
    QVERIFY(w.gamen()->rendered(w.ui().Label7).width() <= 4096);
    w.drag({600, 100}, {610, 110}); // and the canvas goes on as before
    QCOMPARE(w.st().QuadX[3], 610.0f);
}

void TestCommands::printedMomentStaysUnderLaterDrawing()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command3);
    w.drag({40, 300}, {100, 300}, 3); // ink outside the figure
    w.click(ui.Command3);
    w.dialogs.answer = QStringLiteral("太郎");
    w.print();
    w.drag({600, 100}, {640, 130}, 2);
    QCOMPARE(w.pixel(70, 300), pal(12));
    // D's fan of the printed moment, now outside the moved figure, shows beneath the new one.
    QCOMPARE(w.pixel(592, 113), pal(11));
    w.click(ui.Command1); // the reset keeps the picture and the name
    QCOMPARE(w.pixel(70, 300), pal(12));
    QCOMPARE(toQt(ui.Label7->caption()), QStringLiteral("名前：太郎"));
}

void TestCommands::noPrinterOffersPdf()
{
    LessonWindow w;
    w.show();
    w.printer.present = false;
    w.dialogs.answer = QStringLiteral("a/b:c");
    w.dialogs.acceptPdf = true;
    w.dialogs.pdfPath = QStringLiteral("/tmp/lesson.pdf");
    w.print();
    QCOMPARE(w.dialogs.offers, 1);
    QCOMPARE(w.dialogs.suggestedPdf, QStringLiteral("a_b_c.pdf"));
    QCOMPARE(w.printer.pdfs, 1);
    QCOMPARE(w.printer.pages, 0);
    QCOMPARE(w.printer.lastPdf, QStringLiteral("/tmp/lesson.pdf"));
    QCOMPARE(toQt(w.ui().Label7->caption()), QStringLiteral("名前：a/b:c"));
}

void TestCommands::noPrinterDeclinedChangesNothing()
{
    for (bool acceptButCancelFile : {false, true}) {
        LessonWindow w;
        w.show();
        w.printer.present = false;
        w.dialogs.answer = QStringLiteral("太郎");
        w.dialogs.acceptPdf = acceptButCancelFile;
        w.print();
        QCOMPARE(w.printer.pdfs + w.printer.pages, 0);
        QCOMPARE(toQt(w.ui().Label7->caption()), QString());
        QVERIFY(!w.gamen()->drawing().hasBackground());
    }
}

void TestCommands::failedJobPutsThingsBack()
{
    LessonWindow w;
    w.show();
    w.dialogs.answer = QStringLiteral("一郎");
    w.print();
    const PixelImage firstBackground = w.gamen()->drawing().background();
    w.drag({600, 100}, {620, 120});
    w.printer.failJob = true;
    w.dialogs.answer = QStringLiteral("二郎");
    w.print();
    QCOMPARE(w.dialogs.failures, 1);
    QCOMPARE(toQt(w.ui().Label7->caption()), QStringLiteral("名前：一郎"));
    QCOMPARE(w.gamen()->drawing().background(), firstBackground);
    w.press({300, 300}, Qt::RightButton); // a clear returns to the first print's picture
    QCOMPARE(w.pixel(599, 102), pal(11));
}

void TestCommands::jobOutcome_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("savePdf"); // the answer to the PDF offer, where one is made
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("caption"); // Label7 afterwards
    QTest::addColumn<QString>("said"); // f: failed, h: held, w: waits, u: PDF offered
    QTest::addColumn<int>("pdfs");

    const QString refused = QStringLiteral("プリンターがジョブを受け付けていません。");
    const QString first = QStringLiteral("名前：一郎"), second = QStringLiteral("名前：二郎");
    for (int delay : {-1, 300}) {
        const QByteArray when = delay < 0 ? " at once" : " late";
        QTest::newRow("completed" + when)
            << int(PrintResult::Completed) << QString() << false << delay << second << "" << 0;
        QTest::newRow("refused" + when)
            << int(PrintResult::Failed) << refused << false << delay << first << "f" << 0;
        QTest::newRow("failed without a reason" + when)
            << int(PrintResult::Failed) << QString() << false << delay << first << "f" << 0;
        QTest::newRow("held" + when)
            << int(PrintResult::Held) << QString() << false << delay << second << "h" << 0;
        QTest::newRow("may still print" + when)
            << int(PrintResult::Waiting) << QStringLiteral("保留") << false << delay << second
            << "w" << 0;
        QTest::newRow("unanswered, no PDF" + when)
            << int(PrintResult::Unreachable) << QString() << false << delay << first << "u" << 0;
        QTest::newRow("unanswered, PDF" + when)
            << int(PrintResult::Unreachable) << QString() << true << delay << second << "u" << 1;
    }
}

// Each way a job can end: what the user is told, and the name and background afterwards.
// Only what the print itself added is taken back; drawing done meanwhile stays.
void TestCommands::jobOutcome()
{
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QFETCH(bool, savePdf);
    QFETCH(int, delayMs);
    QFETCH(QString, caption);
    QFETCH(QString, said);
    QFETCH(int, pdfs);

    LessonWindow w;
    w.show();
    CanvasImage &canvas = w.gamen()->drawing();
    w.dialogs.answer = QStringLiteral("一郎");
    w.print();
    const PixelImage firstBackground = canvas.background();
    w.drag({600, 100}, {620, 120});

    w.printer.result = {PrintResult::Outcome(outcome), reason.toStdString()};
    w.printer.delayMs = delayMs;
    w.dialogs.acceptPdf = savePdf;
    w.dialogs.pdfPath = QStringLiteral("/tmp/lesson.pdf");
    w.dialogs.answer = QStringLiteral("二郎");
    w.print();
    if (delayMs >= 0) {
        QVERIFY(w.st().Printing);
        QTRY_COMPARE(w.printer.pages, 2); // the printer was found, the job is on its way
        QCOMPARE(toQt(w.ui().Label7->caption()), QStringLiteral("名前：二郎"));
        w.drag({620, 120}, {640, 150}); // the lesson goes on meanwhile
    }
    QTRY_COMPARE(w.st().Printing, 0);

    QCOMPARE(toQt(w.ui().Label7->caption()), caption);
    QCOMPARE(w.dialogs.failures, int(said.contains('f')));
    QCOMPARE(w.dialogs.held, int(said.contains('h')));
    QCOMPARE(w.dialogs.waits, int(said.contains('w')));
    QCOMPARE(w.dialogs.unreachableOffers, int(said.contains('u')));
    QCOMPARE(w.dialogs.offers, 0);
    QCOMPARE(said.contains('w') ? w.dialogs.waitText : w.dialogs.failReason, reason);
    QCOMPARE(w.dialogs.dones + w.dialogs.unknowns, 0); // nothing to say of a plain print
    QCOMPARE(w.printer.pdfs, pdfs);
    QCOMPARE(canvas.background() == firstBackground, caption == QStringLiteral("名前：一郎"));
    const float cornerX = delayMs >= 0 ? 640 : 620;
    QCOMPARE(w.st().QuadX[3], cornerX);

    // Once the fault is gone the next print goes through.
    w.printer.result = {};
    w.printer.delayMs = -1;
    w.dialogs.answer = QStringLiteral("三郎");
    w.print();
    QCOMPARE(w.st().Printing, 0);
    QCOMPARE(toQt(w.ui().Label7->caption()), QStringLiteral("名前：三郎"));
    QCOMPARE(w.printer.pages + w.printer.pdfs, 3 + pdfs);
}

void TestCommands::printerSearchUnanswered()
{
    for (bool savePdf : {false, true}) {
        LessonWindow w;
        w.show();
        w.printer.unreachable = true;
        w.printer.delayMs = 200;
        w.dialogs.answer = QStringLiteral("花子");
        w.dialogs.acceptPdf = savePdf;
        w.dialogs.pdfPath = QStringLiteral("/tmp/lesson.pdf");
        w.print();
        QCOMPARE(toQt(w.ui().Label7->caption()), QString()); // nothing changes before the answer
        QTRY_COMPARE(w.st().Printing, 0);
        QCOMPARE(w.dialogs.unreachableOffers, 1);
        QCOMPARE(w.dialogs.offers, 0);
        QCOMPARE(w.printer.pages, 0);
        QCOMPARE(w.printer.pdfs, int(savePdf));
        QCOMPARE(toQt(w.ui().Label7->caption()),
                 savePdf ? QStringLiteral("名前：花子") : QString());
        QCOMPARE(w.gamen()->drawing().hasBackground(), savePdf);
    }
}

// While a job is on its way the window answers, and 印刷 does not start a second print: it says
// the last one is still being handled, from the search for a printer to the outcome.
void TestCommands::windowGoesOnWhileAJobRuns()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.printer.delayMs = 500;
    w.dialogs.answer = QStringLiteral("花子");
    w.click(ui.Command6);
    QCOMPARE(w.dialogs.busy, 0);
    w.click(ui.Command6);
    QCOMPARE(w.dialogs.asked, 1);
    QCOMPARE(w.dialogs.busy, 1);
    w.click(ui.Command4); // the grid shows at once
    QCOMPARE(w.gamen()->grab().toImage().pixel(25, 10) & 0xffffff, 0xc0c0c0u);
    QTRY_COMPARE(w.printer.pages, 1);
    w.click(ui.Command6);
    QCOMPARE(w.dialogs.asked, 1);
    QCOMPARE(w.dialogs.busy, 2);
    QTRY_COMPARE(w.st().Printing, 0);
    w.click(ui.Command6);
    QCOMPARE(w.dialogs.asked, 2);
    QCOMPARE(w.dialogs.busy, 2);
}

// A failure that arrives in the middle of a corner drag is said once the button is up; the
// drag goes on to its end undisturbed.
void TestCommands::lateMessageWaitsForTheRelease()
{
    LessonWindow w;
    w.show();
    w.printer.result = {PrintResult::Failed, "理由"};
    w.printer.delayMs = 100;
    w.dialogs.answer = QStringLiteral("花子");
    w.print();
    QTest::mousePress(w.gamen(), Qt::LeftButton, {}, QPoint(600, 100));
    QTest::mouseMove(w.gamen(), QPoint(610, 110));
    QTRY_COMPARE(w.printer.pages, 1);
    QTest::qWait(400);
    QCOMPARE(w.dialogs.failures, 0);
    QCOMPARE(toQt(w.ui().Label7->caption()), QString()); // taken back already
    QTest::mouseMove(w.gamen(), QPoint(620, 120));
    QTest::mouseRelease(w.gamen(), Qt::LeftButton, {}, QPoint(620, 120));
    QCOMPARE(w.st().QuadX[3], 620.0f);
    QTRY_COMPARE(w.dialogs.failures, 1);
    QCOMPARE(w.st().Printing, 0);
}

void TestCommands::fateUnknownUntilTheEnd_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("holdMouse"); // a corner is dragged while both answers come
    QTest::addColumn<QString>("said"); // d: done, f: failed, h: held, w: waits
    for (bool hold : {false, true}) {
        const QByteArray how = hold ? " during a drag" : "";
        QTest::newRow("then printed" + how) << int(PrintResult::Completed) << hold << "d";
        QTest::newRow("then failed" + how) << int(PrintResult::Failed) << hold << "f";
        QTest::newRow("then on a stopped printer" + how) << int(PrintResult::Held) << hold << "h";
        QTest::newRow("then still unknown" + how) << int(PrintResult::Waiting) << hold << "w";
    }
}

// The print system goes away after taking the job: the pupil hears that its fate is unknown,
// the name stays and 印刷 waits, until the end is known; then that is said, and the unknown is
// gone from the screen. An unknown that arrives mid-drag and is overtaken by the end is never
// shown.
void TestCommands::fateUnknownUntilTheEnd()
{
    QFETCH(int, outcome);
    QFETCH(bool, holdMouse);
    QFETCH(QString, said);

    LessonWindow w;
    w.show();
    w.printer.unknownFirst = true;
    w.printer.delayMs = 300;
    w.printer.result = {PrintResult::Outcome(outcome), "理由"};
    w.dialogs.answer = QStringLiteral("花子");
    w.click(w.ui().Command6);
    if (holdMouse) {
        QTest::mousePress(w.gamen(), Qt::LeftButton, {}, QPoint(600, 100));
        QTest::mouseMove(w.gamen(), QPoint(610, 110));
        // The printer found, then both answers in, however slow the machine.
        QTRY_COMPARE_WITH_TIMEOUT(w.printer.answers, 3, 30000);
        QCOMPARE(w.dialogs.unknowns, 0);
        QTest::mouseRelease(w.gamen(), Qt::LeftButton, {}, QPoint(610, 110));
    } else {
        QTRY_COMPARE(w.dialogs.unknowns, 1);
        QVERIFY(w.dialogs.unknownShown);
        QCOMPARE(w.dialogs.unknownText, QStringLiteral("不明"));
        QCOMPARE(toQt(w.ui().Label7->caption()), QStringLiteral("名前：花子"));
        w.click(w.ui().Command6); // the print is still going
        QCOMPARE(w.dialogs.asked, 1);
    }
    QTRY_COMPARE(w.st().Printing, 0);
    QCOMPARE(w.dialogs.unknowns, holdMouse ? 0 : 1);
    QVERIFY(!w.dialogs.unknownShown);
    QCOMPARE(w.dialogs.dones, int(said.contains('d') && !holdMouse));
    QCOMPARE(w.dialogs.failures, int(said.contains('f')));
    QCOMPARE(w.dialogs.held, int(said.contains('h')));
    QCOMPARE(w.dialogs.waits, int(said.contains('w')));
    QCOMPARE(toQt(w.ui().Label7->caption()),
             said == "f" ? QString() : QStringLiteral("名前：花子"));
}

void TestCommands::suggestedPdfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "山田花子"
                           << "山田花子.pdf";
    QTest::newRow("separators") << "../x\\y"
                                << "_x_y.pdf";
    QTest::newRow("reserved") << "a*b?c\"d<e>f|g"
                              << "a_b_c_d_e_f_g.pdf";
    QTest::newRow("blank") << "   "
                           << "印刷.pdf";
    // Nothing that shows no glyph or breaks the line: the file list shows what was typed.
    QTest::newRow("line feed") << "a\nb"
                               << "ab.pdf";
    QTest::newRow("invisible and line-breaking") << QString::fromUtf16(
        u"a\u061Cb\u200Bc\u2028d\u2029e\uFEFFf\u00ADg\u0007h\u2060i\U000E0041j")
                                                 << "abcdefghij.pdf";
    QTest::newRow("only invisible") << QString::fromUtf16(u"\u200B\u2028\u061C") << "印刷.pdf";
    // The joiner and tags inside an emoji are part of the one picture it shows.
    const QString flag = QString::fromUtf16(
        u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
    QTest::newRow("tag sequence of a flag") << "x" + flag << "x" + flag + ".pdf";
    QTest::newRow("stray joiner") << QString::fromUtf16(u"a\u200Db") << "ab.pdf";
    QTest::newRow("long") << QString(300, QChar(u'あ')) << QString(80, QChar(u'あ')) + ".pdf";
    QTest::newRow("bidi controls")
        << QString::fromUtf16(u"a\u200eb\u200fc\u202ad\u202ee\u2066f\u2069g\u202bh.pdf")
        << "abcdefgh.pdf.pdf";
    QTest::newRow("bidi override hiding the extension")
        << QString::fromUtf16(u"\u202etxt.exe") << "txt.exe.pdf";
    const QString thumbs = QString::fromUtf16(u"\U0001F44D");
    QTest::newRow("emoji across the cut")
        << QString(79, QChar(u'あ')) + thumbs << QString(79, QChar(u'あ')) + ".pdf";
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("joined emoji across the cut")
        << QString(75, QChar(u'あ')) + family << QString(75, QChar(u'あ')) + ".pdf";
    QTest::newRow("joined emoji within") << QString(72, QChar(u'あ')) + family + "xyz"
                                         << QString(72, QChar(u'あ')) + family + ".pdf";
    // U+1005C and U+1002F end in the code units of "\\" and "/", and are letters.
    QTest::newRow("beyond the first plane") << QString::fromUtf16(u"\U0001005C\U0001002F")
                                            << QString::fromUtf16(u"\U0001005C\U0001002F.pdf");
    const QString accented = QString::fromUtf16(u"e\u0301");
    QTest::newRow("combining mark across the cut")
        << QString(79, QChar(u'a')) + accented << QString(79, QChar(u'a')) + ".pdf";
}

void TestCommands::suggestedPdfName()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(SuggestedPdfName(name), file);
}

void TestCommands::realPromptDialog()
{
    LessonWindow w;
    w.show();
    QtLessonDialogs dialogs(w.form.get());
    QString shownLabel, shownTitle;
    auto answer = [&](const QString &text, bool accept) {
        // askText() blocks, so the timer has to be set first and fires within the dialog's own
        // event loop. The text and the choice are captured by value because this call has returned
        // by then.
        QTimer::singleShot(0, [&shownLabel, &shownTitle, text, accept] {
            auto *dlg = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            shownLabel = dlg->labelText();
            shownTitle = dlg->windowTitle();
            dlg->findChild<QLineEdit *>()->setText(text);
            accept ? dlg->accept() : dlg->reject();
        });
    };
    answer(QStringLiteral("花子"), true);
    QCOMPARE(dialogs.askText(QStringLiteral("印刷"), Prompt), QStringLiteral("花子"));
    QCOMPARE(shownTitle, QStringLiteral("印刷"));
    QCOMPARE(shownLabel,
             QStringLiteral("名前を入力してください。\n\n名前を入力しないと印刷できません。"));
    answer(QStringLiteral("花子"), false);
    QCOMPARE(dialogs.askText(QStringLiteral("印刷"), Prompt), QString());
}

void TestCommands::exitEndsTheEventLoop()
{
    LessonWindow w;
    w.show();
    bool clicked = false;
    // Runs only once exec() is processing events, so the click ends a loop that is really running.
    QTimer::singleShot(0, [&] {
        clicked = true;
        w.click(w.ui().Command2);
    });
    // Ends the loop with code 1, so a button that does nothing fails the comparison with 0 and
    // does not hang the test.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // a safety net
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(clicked);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
