#include "window/lessondialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

QString QtLessonDialogs::askText(const QString &title, const QString &message)
{
    // A label breaks lines at "\n" only; carriage returns in the message are line breaks.
    QString shown = message;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bool ok = false;
    const QString text
        = QInputDialog::getText(m_parent, title, shown, QLineEdit::Normal, QString(), &ok);
    return ok ? text : QString();
}

bool QtLessonDialogs::offerPdf()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("印刷"),
                    QStringLiteral("プリンターが見つかりません。PDFファイルとして保存しますか？"),
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == save;
}

QString QtLessonDialogs::pdfFileName(const QString &suggested)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return QFileDialog::getSaveFileName(m_parent, QStringLiteral("印刷"),
                                        QDir(dir).filePath(suggested),
                                        QStringLiteral("PDF (*.pdf)"));
}

void QtLessonDialogs::printFailed()
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("印刷"),
                    QStringLiteral("印刷できませんでした。"), QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

namespace {

void tell(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &more)
{
    QMessageBox box(icon, QStringLiteral("印刷"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(more);
    box.exec();
}

} // namespace

void QtLessonDialogs::printFailedBecause(const QString &reason)
{
    tell(m_parent, QMessageBox::Warning, QStringLiteral("印刷できませんでした。"), reason);
}

void QtLessonDialogs::printHeld()
{
    tell(m_parent, QMessageBox::Information,
         QStringLiteral("プリンターが停止しています。印刷は再開後に行われます。"), QString());
}

bool QtLessonDialogs::offerPdfUnreachable()
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("印刷"),
                    QStringLiteral("プリンターに接続できません。PDFファイルとして保存しますか？"),
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == save;
}
