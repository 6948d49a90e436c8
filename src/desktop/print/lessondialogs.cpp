#include "desktop/print/lessondialogs.h"

#include "core/print/printwords.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Qt's file dialog records its history and last folder in the user's Qt settings whenever it
// closes, and nothing switches that off; that file is shared with every other Qt program, and
// rewriting it (even with the same values) reorders its keys and re-encodes its text. The
// lesson keeps no settings: while one of these lives, the user's Qt settings lie in a folder
// of its own that goes with it, so the dialog neither reads nor writes the real ones.
class QtSettingsKept
{
public:
    QtSettingsKept()
        : m_userPath(
            QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName())
                .absolutePath())
    {
        // Without a temporary folder, one that cannot be made: the dialog's writing fails.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_scratch.isValid() ? m_scratch.path()
                                               : QStringLiteral("/dev/null/settings"));
    }
    ~QtSettingsKept()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userPath);
    }
    QtSettingsKept(const QtSettingsKept &) = delete;
    QtSettingsKept &operator=(const QtSettingsKept &) = delete;

private:
    const QString m_userPath;
    QTemporaryDir m_scratch;
};

// The PDF offer: 保存 or キャンセル, Enter saves and Escape cancels.
bool askSavePdf(QWidget *parent, QMessageBox::Icon icon, const QString &question)
{
    QMessageBox box(icon, QString::fromUtf8(PrintWords::Title), question, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == save;
}

} // namespace

QString QtLessonDialogs::askText(const QString &title, const QString &message)
{
    // A label breaks lines at "\n" only; carriage returns in the message are line breaks.
    QString shown = message;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Gone when the question is answered (guarded, in case the window goes first).
    QPointer<QInputDialog> dialog = new QInputDialog(m_parent);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(title);
    dialog->setLabelText(shown);
    dialog->setOkButtonText(QStringLiteral("OK"));
    dialog->setCancelButtonText(QStringLiteral("キャンセル"));
    const bool ok = dialog->exec() == QDialog::Accepted && dialog;
    const QString text = ok ? dialog->textValue() : QString();
    delete dialog;
    return text;
}

bool QtLessonDialogs::offerPdf()
{
    return askSavePdf(m_parent, QMessageBox::Question, QString::fromUtf8(PrintWords::NoPrinter));
}

QString QtLessonDialogs::pdfFileName(const QString &suggested)
{
    // The documents folder is named even where it was never made; the dialog would then open
    // in the working folder, wherever the program was started from.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    const QtSettingsKept kept; // outlives the dialog, which writes when it is destroyed
    QPointer<QFileDialog> dialog
        = new QFileDialog(m_parent, QString::fromUtf8(PrintWords::Title),
                          QDir(dir).filePath(suggested), QStringLiteral("PDF (*.pdf)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    const bool ok = dialog->exec() == QDialog::Accepted && dialog;
    const QStringList files = ok ? dialog->selectedFiles() : QStringList();
    delete dialog;
    return files.value(0);
}

void QtLessonDialogs::printFailed()
{
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(PrintWords::Title),
                    QString::fromUtf8(PrintWords::Failed), QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

namespace {

void tell(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &more)
{
    QMessageBox box(icon, QString::fromUtf8(PrintWords::Title), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(more);
    box.exec();
}

} // namespace

void QtLessonDialogs::printFailedBecause(const QString &reason)
{
    tell(m_parent, QMessageBox::Warning, QString::fromUtf8(PrintWords::Failed), reason);
}

void QtLessonDialogs::printHeld()
{
    tell(m_parent, QMessageBox::Information, QString::fromUtf8(PrintWords::Held), QString());
}

bool QtLessonDialogs::offerPdfUnreachable()
{
    return askSavePdf(m_parent, QMessageBox::Warning, QString::fromUtf8(PrintWords::Unreachable));
}

void QtLessonDialogs::printStatusUnknown(const QString &text)
{
    printStatusKnown();
    m_unknown = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(PrintWords::Title), text,
                                QMessageBox::Ok, m_parent);
    m_unknown->setTextFormat(Qt::PlainText);
    m_unknown->setAttribute(Qt::WA_DeleteOnClose);
    m_unknown->setWindowModality(Qt::NonModal);
    m_unknown->show();
}

void QtLessonDialogs::printStatusKnown()
{
    if (m_unknown)
        m_unknown->close(); // deletes itself
}

void QtLessonDialogs::printWaiting(const QString &text)
{
    tell(m_parent, QMessageBox::Information, text, QString());
}

void QtLessonDialogs::printDone()
{
    tell(m_parent, QMessageBox::Information, QString::fromUtf8(PrintWords::Done), QString());
}

void QtLessonDialogs::printBusy()
{
    tell(m_parent, QMessageBox::Information, QString::fromUtf8(PrintWords::Busy), QString());
}
