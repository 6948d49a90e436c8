#pragma once

// A font as the layout names it: one of its two Japanese faces (or the window's dialog font),
// a size in points at the layout's scale, bold or not. Each face maps the face to a font it has.
struct FontSpec
{
    enum Face { Dialog = 0, Gothic, Mincho };
    Face face = Dialog;
    double points = 0; // 0 with Dialog: the dialog font's own size
    bool bold = false;
    friend bool operator==(const FontSpec &a, const FontSpec &b)
    {
        return a.face == b.face && a.points == b.points && a.bold == b.bold;
    }
    friend bool operator!=(const FontSpec &a, const FontSpec &b) { return !(a == b); }
};
