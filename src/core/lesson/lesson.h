#pragma once

struct FormState;
struct Controls;
class Readouts;
class PrintService;
class LessonDialogs;
class PagePicture;

// What a handler works on: the window's state, its control table, the readouts the
// measurement writes, and the outside services the print command needs.
struct Lesson
{
    FormState &st;
    Controls &ui;
    Readouts &readouts;
    PrintService *printer = nullptr;
    LessonDialogs *dialogs = nullptr;
    PagePicture *page = nullptr; // the window as a printed page shows it
};
