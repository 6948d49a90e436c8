#pragma once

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
    void printBusy() override;

private:
    QWidget *m_parent;
};
