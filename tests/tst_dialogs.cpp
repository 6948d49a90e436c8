// The real dialogs of the print command, answered from a timer as a pupil would.

#include "lessonfixture.h"
#include "desktop/bridge/coreqt.h"

#include "desktop/canvas/overlay.h"

#include "desktop/window/translations.h"
#include "soak/memory.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Runs f on the modal dialog as soon as it is up.
template<typename F> void whenModal(F f)
{
    // A zero timer fires only once an event loop runs, so this must be called before the blocking
    // call that opens the dialog; the dialog's own loop then runs f. What f captures by reference
    // stays alive because the caller is still blocked inside that call.
    QTimer::singleShot(0, [f] {
        QWidget *w = QApplication::activeModalWidget();
        QVERIFY(w);
        f(w);
    });
}

// Hidden buttons are left out and the texts sorted, so a comparison does not depend on the order
// in which the style lays the buttons out.
QStringList buttonTexts(QWidget *dialog)
{
    QStringList texts;
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->isVisible())
            texts << b->text();
    texts.sort();
    return texts;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void promptInJapanese();
    void promptFreedAfterUse();
    void busyWhileAJobIsFollowed();
    // First of the file dialogs: Qt's dialog remembers the last folder it showed.
    void saveDialogWithoutDocumentsOpensAtHome();
    void saveDialogInJapaneseInDocuments();
    void anotherProgramsQtSettingsStayUntouched();
    void heldCornerLetGoWhenThePromptOpens_data();
    void heldCornerLetGoWhenThePromptOpens();
    void nameWithLineBreakShowsWhole_data();
    void nameWithLineBreakShowsWhole();
    void unknownFateShownUntilKnown();
};

void TestDialogs::initTestCase()
{
    InstallFontSubstitutes();
    QVERIFY(InstallQtJapanese());
}

void TestDialogs::promptInJapanese()
{
    QWidget parent;
    QtLessonDialogs dialogs(&parent);
    QStringList seen;
    QString message;
    // The prompt is read while it is up, because its widgets may be gone once askText returns; the
    // copies are compared afterwards.
    whenModal([&](QWidget *d) {
        seen = buttonTexts(d);
        message = d->findChild<QLabel *>()->text();
        d->findChild<QLineEdit *>()->setText(QStringLiteral("やまだ"));
        // Accepting ends the dialog's loop, which lets askText return the text just typed.
        static_cast<QDialog *>(d)->accept();
    });
    QCOMPARE(dialogs.askText(QStringLiteral("印刷"), QStringLiteral("a\r\rb")),
             QStringLiteral("やまだ"));
    QCOMPARE(seen, (QStringList {QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    // Each CR of the message has to reach the label as a line feed, so the blank line between a
    // and b survives.
    QCOMPARE(message, QStringLiteral("a\n\nb"));
    whenModal([](QWidget *d) { static_cast<QDialog *>(d)->reject(); });
    // A cancelled prompt gives an empty string; QString compares null and empty as equal, so
    // either would pass.
    QCOMPARE(dialogs.askText(QStringLiteral("印刷"), QStringLiteral("a")), QString());
}

// A second press of 印刷 while the first print is followed: a box says so, and nothing else
// happens; once the outcome is in, 印刷 asks for a name again.
void TestDialogs::busyWhileAJobIsFollowed()
{
    FakePrinter printer;
    printer.delayMs = 400;
    Form1 form(&printer);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPushButton *print = form.widgets().Command6;
    auto name = [](QWidget *d) {
        d->findChild<QLineEdit *>()->setText(QStringLiteral("やまだ"));
        static_cast<QDialog *>(d)->accept();
    };
    whenModal(name);
    QTest::mouseClick(print, Qt::LeftButton);
    QString said, format;
    QStringList buttons;
    whenModal([&](QWidget *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        QVERIFY(box);
        said = box->text();
        format = box->textFormat() == Qt::PlainText ? "plain" : "other";
        buttons = buttonTexts(box);
        box->accept();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(said, QStringLiteral("前の印刷を処理しています"));
    QCOMPARE(format, QStringLiteral("plain"));
    QCOMPARE(buttons.size(), 1);
    QTRY_COMPARE(printer.pages, 1);
    QTRY_COMPARE(form.state().Printing, 0);
    bool asked = false;
    whenModal([&](QWidget *d) {
        asked = qobject_cast<QInputDialog *>(d) != nullptr;
        static_cast<QDialog *>(d)->reject();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(asked);
}

void TestDialogs::promptFreedAfterUse()
{
    // The real window with its real dialogs; only the printer is replaced.
    FakePrinter printer;
    Form1 form(&printer);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto openAndCancel = [&form](int times) {
        for (int i = 0; i < times; ++i) {
            whenModal([](QWidget *d) { static_cast<QDialog *>(d)->reject(); });
            QTest::mouseClick(form.widgets().Command6, Qt::LeftButton);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    openAndCancel(30); // caches filled once
    const int widgets = QApplication::allWidgets().size();
    const int objects = form.findChildren<QObject *>().size();
    const std::int64_t before = ResidentBytes();
    openAndCancel(400);
    QCOMPARE(printer.pages, 0);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QCOMPARE(form.findChildren<QObject *>().size(), objects);
#if !defined(__SANITIZE_ADDRESS__)
    // A prompt kept alive costs kilobytes each time; a few pages of the allocator's are fine.
    if (before > 0)
        QVERIFY2(ResidentBytes() - before < 400 * 1024,
                 qPrintable(QString::number(ResidentBytes() - before)));
#endif
}

void TestDialogs::saveDialogInJapaneseInDocuments()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Stops the test before it creates folders or files outside the temporary home that main sets
    // up.
    QVERIFY(documents.startsWith(qEnvironmentVariable("HOME")));
    // The temporary home starts empty, so the folder has to be made before the dialog can open in
    // it.
    QVERIFY(QDir().mkpath(documents));
    QWidget parent;
    QtLessonDialogs dialogs(&parent);
    QString folder;
    QStringList english;
    QString acceptText;
    whenModal([&](QWidget *d) {
        auto *dialog = qobject_cast<QFileDialog *>(d);
        QVERIFY(dialog);
        folder = dialog->directory().absolutePath();
        for (QLabel *l : dialog->findChildren<QLabel *>())
            if (l->isVisible())
                english << l->text();
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->isVisible() && !b->text().isEmpty())
                english << b->text();
        // Keeps texts made up wholly of four or more Latin letters, spaces, colons or ampersands:
        // "&Save" would be caught, while "PDF" is too short and a name with a dot does not match.
        english = english.filter(QRegularExpression(QStringLiteral("^[&A-Za-z :]{4,}$")));
        // Without a Save button the text stays empty, and the check for 保存 below fails instead of
        // a null pointer being followed.
        acceptText = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)
            ? dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->text()
            : QString();
        dialog->selectFile(QDir(documents).filePath(QStringLiteral("なまえ.pdf")));
        // accept is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog *>(dialog)->accept();
    });
    QCOMPARE(dialogs.pdfFileName(QStringLiteral("なまえ.pdf")),
             QDir(documents).filePath(QStringLiteral("なまえ.pdf")));
    QCOMPARE(folder, QDir(documents).absolutePath());
    QVERIFY2(english.isEmpty(), qPrintable(english.join('|')));
    QVERIFY2(acceptText.contains(QStringLiteral("保存")), qPrintable(acceptText));
    // Nothing of the dialog's history stays behind.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(config.startsWith(qEnvironmentVariable("HOME")));
    // Qt's own file dialog keeps its history and sidebar in this file.
    QVERIFY2(!QFileInfo::exists(QDir(config).filePath(QStringLiteral("QtProject.conf"))),
             qPrintable(config));
}

void TestDialogs::anotherProgramsQtSettingsStayUntouched()
{
    // Another Qt program's settings, as its own hand wrote them: keys in its order, text
    // escaped, a group of the file dialog's own, an old time.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(config.startsWith(qEnvironmentVariable("HOME")));
    QVERIFY(QDir().mkpath(config));
    const QString path = QDir(config).filePath(QStringLiteral("QtProject.conf"));
    const QByteArray written = "[Other]\nzeta=1\nalpha=2\nname=\\x65e5\\x672c\n\n"
                               "[FileDialog]\nviewMode=List\nlastVisited=file:///srv/other\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(written);
    }
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QStringList before = QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));
    QWidget parent;
    QtLessonDialogs dialogs(&parent);
    for (bool accept : {true, false}) {
        whenModal([&](QWidget *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            QVERIFY(dialog);
            dialog->selectFile(QDir(documents).filePath(QStringLiteral("なまえ.pdf")));
            if (accept)
                static_cast<QDialog *>(dialog)->accept();
            else
                static_cast<QDialog *>(dialog)->reject();
        });
        dialogs.pdfFileName(QStringLiteral("なまえ.pdf"));
    }

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), written);
    QCOMPARE(QFileInfo(path).lastModified(), old);
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // Afterwards Qt's settings are the user's again.
    QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(), path);
    QVERIFY(QFile::remove(path));
}

// Started from another folder, with no documents folder made: the dialog opens at home, not
// where the program happened to start.
void TestDialogs::saveDialogWithoutDocumentsOpensAtHome()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(documents.startsWith(qEnvironmentVariable("HOME")));
    QVERIFY(QDir(documents).removeRecursively());
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QWidget parent;
    QtLessonDialogs dialogs(&parent);
    QString folder;
    whenModal([&](QWidget *d) {
        folder = qobject_cast<QFileDialog *>(d)->directory().absolutePath();
        static_cast<QDialog *>(d)->reject();
    });
    QCOMPARE(dialogs.pdfFileName(QStringLiteral("なまえ.pdf")), QString());
    QDir::setCurrent(started);
    QCOMPARE(folder, QDir(qEnvironmentVariable("HOME")).absolutePath());
    QVERIFY(!QFileInfo::exists(documents)); // nothing made on the way
}

void TestDialogs::heldCornerLetGoWhenThePromptOpens_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("name given") << true;
    QTest::newRow("cancelled") << false;
}

// A corner held with the mouse while 印刷 is pressed from the keyboard: the prompt takes the
// pointer, and its release never reaches the canvas. The drag ends where the pointer was; later
// moves without a button move nothing.
void TestDialogs::heldCornerLetGoWhenThePromptOpens()
{
    QFETCH(bool, answered);
    FakePrinter printer;
    Form1 form(&printer);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Canvas *gamen = form.widgets().gamen;
    FormState &st = form.state();
    const QPointF d(st.QuadX[3], st.QuadY[3]);
    auto send
        = [gamen](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
              QMouseEvent e(type, at, gamen->mapToGlobal(at), button, held, Qt::NoModifier);
              QCoreApplication::sendEvent(gamen, &e);
          };
    send(QEvent::MouseButtonPress, d, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, d + QPointF(20, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(st.QuadPick, 4);
    const QString readout = form.widgets().Label5[3]->text();

    whenModal([answered](QWidget *dialog) {
        if (answered)
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("やまだ"));
        answered ? static_cast<QDialog *>(dialog)->accept()
                 : static_cast<QDialog *>(dialog)->reject();
    });
    form.widgets().Command6->setFocus();
    QTest::keyClick(form.widgets().Command6, Qt::Key_Space);
    QTRY_COMPARE(printer.pages, int(answered));
    QCOMPARE(st.QuadPick, 0);
    QCOMPARE(QPointF(st.QuadX[3], st.QuadY[3]), d + QPointF(20, 10));

    // The pointer comes back without a button: nothing follows it.
    for (int step = 1; step <= 5; ++step)
        send(QEvent::MouseMove, d + QPointF(20 + 15 * step, 10 + 9 * step), Qt::NoButton,
             Qt::NoButton);
    QCOMPARE(QPointF(st.QuadX[3], st.QuadY[3]), d + QPointF(20, 10));
    QCOMPARE(form.widgets().Label5[3]->text(), readout);
}

void TestDialogs::nameWithLineBreakShowsWhole_data()
{
    // Each row is one way to break a line; CR LF must count as a single break, or the label would
    // be three lines high.
    QTest::addColumn<QString>("lineBreak");
    QTest::newRow("LF") << QStringLiteral("\n");
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
    QTest::newRow("CR") << QStringLiteral("\r");
    QTest::newRow("line separator") << QString(QChar(0x2028));
}

void TestDialogs::nameWithLineBreakShowsWhole()
{
    QFETCH(QString, lineBreak);
    LessonWindow w;
    w.show();
    w.dialogs.answer = QStringLiteral("やまだ") + lineBreak + QStringLiteral("たろう");
    w.print();
    QCOMPARE(w.printer.pages, 1);
    OverlayLabel *name = w.ui().Label7;
    QCOMPARE(toQt(name->caption()), QStringLiteral("名前：") + w.dialogs.answer); // unchanged
    // Two lines, each whole: the second line's pixels are those of its text drawn alone.
    const QFont font = w.gamen()->fontFor(name->font());
    const QFontMetrics metrics(font);
    QCOMPARE(
        toQt(name->size()),
        QSize(metrics.horizontalAdvance(QStringLiteral("名前：やまだ")), 2 * metrics.height()));
    QImage last(metrics.horizontalAdvance(QStringLiteral("たろう")), metrics.height(),
                QImage::Format_RGB32);
    last.fill(Qt::white);
    {
        QPainter p(&last);
        p.setFont(font);
        p.drawText(QPoint(0, metrics.ascent()), QStringLiteral("たろう"));
    }
    QCOMPARE(w.gamen()->rendered(name).copy(0, metrics.height(), last.width(), last.height()),
             last);
    // And so on the printed page, at its resolution: ink on both lines, none below them.
    const QImage &page = w.printer.last;
    const double k = page.width() / 1024.0;
    const QPointF onWindow = QPointF(w.gamen()->geometry().topLeft() + toQt(name->pos())) * k;
    auto inkIn = [&](int line) {
        int dark = 0;
        const int top = int(onWindow.y() + line * metrics.height() * k);
        for (int y = top; y < top + int(metrics.height() * k); ++y)
            for (int x = int(onWindow.x()); x < int(onWindow.x() + last.width() * k); ++x)
                dark += qGray(page.pixel(x, y)) < 100;
        return dark;
    };
    QVERIFY(inkIn(0) > 100);
    QVERIFY(inkIn(1) > 100);
    QCOMPARE(inkIn(2), 0);
}

// A home of its own, so the dialogs' folders and any settings they write are the test's.
int main(int argc, char **argv)
{
    // Declared first, so the folder is removed last, after the application object is gone.
    QTemporaryDir home;
    // The environment is set before QApplication exists, so nothing in it can pick up the real
    // home first.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qunsetenv("XDG_DOCUMENTS_DIR");
    QApplication app(argc, argv);
    TestDialogs test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dialogs.moc"

// The print's unknown fate is said without holding up the window, as plain text, once at a
// time, and goes from the screen when the end is known.
void TestDialogs::unknownFateShownUntilKnown()
{
    QWidget parent;
    parent.show();
    QtLessonDialogs dialogs(&parent);
    const auto boxes = [&parent] {
        QList<QMessageBox *> shown;
        for (QMessageBox *b : parent.findChildren<QMessageBox *>())
            if (b->isVisible())
                shown << b;
        return shown;
    };
    const QString text = QStringLiteral("<b>状況</b>");
    dialogs.printStatusUnknown(text);
    dialogs.printStatusUnknown(text);
    QCOMPARE(boxes().size(), 1);
    QMessageBox *box = boxes().value(0);
    QVERIFY(box);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(box->text(), text);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QPointer<QMessageBox> watched(box);
    dialogs.printStatusKnown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
    QVERIFY(boxes().isEmpty());
    dialogs.printStatusKnown(); // nothing left to close
}
