#!/usr/bin/python3
"""Cuts the lesson's two Japanese faces down to the characters the lesson shows and writes them
as WOFF2, written as base64 text in two data blocks (script elements of type font/woff2, which
no browser runs) that the page's head makes into its fonts, so that the page shows its captions
in the same faces on a device that has no Japanese font at all, without loading anything.

The characters are taken from the string literals of the given sources (every literal holding a
character beyond ASCII), all the text of the given HTML files, from --text, and all of printable
ASCII; what a pupil types at the name
prompt is left to the platform's own faces (the fallback stack the page names after these).

Needs Debian's python3-fonttools and python3-brotli.
"""

import argparse
import base64
import io
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# A C++ or JavaScript string literal, with or without a C++ encoding prefix.
LITERAL = re.compile(r"""(?:u8|u|U|L)?(["'`])((?:[^\\\n]|\\.)*?)\1""")


def literal_characters(paths):
    chars = set()
    for path in paths:
        text = path.read_text(encoding="utf-8")
        if path.suffix == ".html":
            # A page's text is all shown (its comments are ASCII).
            chars.update(c for c in text if ord(c) > 0x7E)
            continue
        for match in LITERAL.finditer(text):
            body = match.group(2)
            if any(ord(c) > 0x7E for c in body):
                chars.update(c for c in body if ord(c) > 0x7E)
    return chars


def source_files(roots):
    suffixes = {".cpp", ".h", ".js", ".html"}
    for root in roots:
        root = pathlib.Path(root)
        if root.is_file():
            yield root
            continue
        for path in sorted(root.rglob("*")):
            if path.suffix in suffixes and path.is_file():
                yield path


# A cut-down face is a derived font under the IPA Font License, which may not bear the original's
# name as its font name: every name that names the face is replaced, the notices are kept.
FACE_NAME_IDS = {1, 3, 4, 6, 16, 17, 18, 21, 22}


def rename(font, family):
    name = font["name"]
    for record in list(name.names):
        if record.nameID not in FACE_NAME_IDS:
            continue
        if record.nameID in (17, 22):
            value = "Regular"
        elif record.nameID == 6:
            value = family.replace(" ", "") + "-Regular"
        elif record.nameID == 3:
            value = family + " (subset)"
        else:
            value = family
        name.setName(value, record.nameID, record.platformID, record.platEncID, record.langID)
    if "CFF " in font:  # not in these faces, but its own name would stay otherwise
        font["CFF "].cff.fontNames = [family.replace(" ", "")]


def subset_woff2(font_path, chars, family):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]  # keep proportional widths and vertical forms intact
    options.name_IDs = ["*"]  # the notices: copyright, trademark, licence and its address
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False  # the browser's own rasteriser does better unhinted at these sizes
    options.desubroutinize = True  # compresses better under brotli
    font = TTFont(font_path, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    rename(font, family)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def face_element(family, data):
    # Base64 holds no "<": nothing in it can end the element. The family is the page's own.
    encoded = base64.b64encode(data).decode("ascii")
    return f'<script type="font/woff2" data-family="{family}">{encoded}</script>\n'


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--gothic", required=True, help="the Gothic face (.ttf)")
    parser.add_argument("--mincho", required=True, help="the Mincho face (.ttf)")
    parser.add_argument("--mincho-text", default="", help="all the Mincho face shows")
    parser.add_argument("--text", default="", help="more characters the Gothic face shows")
    parser.add_argument("--faces", required=True, help="the faces' elements, written as HTML")
    parser.add_argument("--report", help="write the sizes and characters kept here")
    parser.add_argument("sources", nargs="+", help="files or folders whose literals are shown")
    args = parser.parse_args()

    ascii_chars = {chr(c) for c in range(0x20, 0x7F)}
    shown = literal_characters(source_files(args.sources)) | set(args.text)
    # Line breaks and other controls have no glyph.
    shown = {c for c in shown if c.isprintable() or c == "\u3000"}
    gothic_chars = ascii_chars | shown
    mincho_chars = ascii_chars | set(args.mincho_text)

    gothic = subset_woff2(args.gothic, gothic_chars, "Lesson Gothic")
    mincho = subset_woff2(args.mincho, mincho_chars, "Lesson Mincho")
    faces = (
        "<!-- The lesson's faces, cut to the characters it shows (IPA Font License: see the\n"
        "     licence text delivered beside this page). -->\n"
        + face_element("Lesson Gothic", gothic)
        + face_element("Lesson Mincho", mincho)
    )
    pathlib.Path(args.faces).write_text(faces, encoding="ascii")

    lines = [
        f"Lesson Gothic: {len(gothic_chars)} characters, {len(gothic)} bytes WOFF2",
        f"Lesson Mincho: {len(mincho_chars)} characters, {len(mincho)} bytes WOFF2",
        f"their elements: {len(faces)} bytes",
        "beyond ASCII: " + "".join(sorted(shown)),
    ]
    if args.report:
        pathlib.Path(args.report).write_text("\n".join(lines) + "\n", encoding="utf-8")
    for line in lines[:3]:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
