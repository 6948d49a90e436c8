#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

// The modal questions the commands ask. Tests answer them through a replacement.
class LessonDialogs
{
public:
    virtual ~LessonDialogs() = default;
    // A text prompt with a title and a message; the typed text, empty when cancelled.
    virtual QString askText(const QString &title, const QString &message) = 0;
    // No printer was found: whether to save the page as a PDF file instead.
    virtual bool offerPdf() = 0;
    // Where to save the PDF, starting from a suggested file name; empty when cancelled.
    virtual QString pdfFileName(const QString &suggested) = 0;
    // The print job failed after it began.
    virtual void printFailed() = 0;
    // The print job failed, and why, in words a teacher understands.
    virtual void printFailedBecause(const QString &reason) = 0;
    // The printer is stopped or holds the job: it prints once the printer goes on.
    virtual void printHeld() = 0;
    // The print system did not answer: whether to save the page as a PDF file instead.
    virtual bool offerPdfUnreachable() = 0;
    // The print system stopped answering after it took the job: shown without waiting for an
    // answer, until printStatusKnown() or until the user closes it.
    virtual void printStatusUnknown(const QString &text) = 0;
    virtual void printStatusKnown() = 0;
    // The job may still print; the text says what it waits on.
    virtual void printWaiting(const QString &text) = 0;
    // The job whose fate was unknown has printed.
    virtual void printDone() = 0;
    // 印刷 was pressed while the last print is still being sent or followed.
    virtual void printBusy() = 0;
};

class QtLessonDialogs : public LessonDialogs
{
public:
    explicit QtLessonDialogs(QWidget *parent) : m_parent(parent) { }
    QString askText(const QString &title, const QString &message) override;
    bool offerPdf() override;
    QString pdfFileName(const QString &suggested) override;
    void printFailed() override;
    void printFailedBecause(const QString &reason) override;
    void printHeld() override;
    bool offerPdfUnreachable() override;
    void printStatusUnknown(const QString &text) override;
    void printStatusKnown() override;
    void printWaiting(const QString &text) override;
    void printDone() override;
    void printBusy() override;

private:
    QWidget *m_parent;
    QPointer<QMessageBox> m_unknown;
};
