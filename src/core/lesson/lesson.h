#pragma once

struct FormState;
struct Controls;
class Readouts;
class LessonHost;
class PrintHost;

// What a handler works on: the window's state, its control table (the canvas and its overlays
// among it), the readouts the measurement writes, and what the face answers: its host and the
// printing it offers.
struct Lesson
{
    FormState &st;
    Controls &ui;
    Readouts &readouts;
    LessonHost *host = nullptr;
    PrintHost *print = nullptr;
};
