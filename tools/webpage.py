#!/usr/bin/python3
"""Writes the lesson's page as one self-contained HTML file: the template with its style
sheets, fonts, the core and the page's scripts put inline, so that the one file is the whole
lesson, opened from disk or any server, with no request outside itself."""

import argparse
import base64
import pathlib
import re
import sys


def inline_script(text):
    # Inside <script> only "</script" (any case) and "<!--" can end or upset the element.
    text = re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE)
    return text.replace("<!--", "<\\!--")


def inline_style(text):
    return re.sub(r"</(style)", r"<\\/\1", text, flags=re.IGNORECASE)


# The faces come as data blocks of base64 text and comments, and nothing else may ride in
# with them.
FACE = re.compile(r'<script type="font/woff2" data-family="[^"<>&]+">[A-Za-z0-9+/=]*</script>')


def faces_html(text):
    rest = re.sub(r"<!--.*?-->", "", FACE.sub("", text), flags=re.DOTALL)
    if rest.strip():
        sys.exit(f"webpage: the faces hold more than faces: {rest.strip()[:40]!r}")
    return text.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--faces", required=True, help="the faces' elements (tools/webfonts.py)")
    parser.add_argument("--style", action="append", default=[], help="a style sheet")
    parser.add_argument("--wasm", help="the core's wasm, carried as base64 text")
    parser.add_argument("--early", action="append", default=[], help="a script run from the head")
    parser.add_argument("--core", action="append", default=[], help="a script of the core")
    parser.add_argument("--script", action="append", default=[], help="a script of the page")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    read = lambda p: pathlib.Path(p).read_text(encoding="utf-8")
    page = read(args.template)
    parts = {
        "<!--@FACES@-->": faces_html(read(args.faces)),
        "/*@STYLE@*/": inline_style("\n".join(read(p) for p in args.style)),
        # Base64 holds no "<": nothing in it can end the element.
        "/*@WASM@*/": base64.b64encode(pathlib.Path(args.wasm).read_bytes()).decode("ascii")
        if args.wasm
        else "",
        "/*@EARLY@*/": inline_script("\n".join(read(p) for p in args.early)),
        "/*@CORE@*/": inline_script("\n;\n".join(read(p) for p in args.core)),
        "/*@SCRIPT@*/": inline_script("\n".join(read(p) for p in args.script)),
    }
    for marker, text in parts.items():
        if page.count(marker) != 1:
            sys.exit(f"webpage: the template must hold {marker} once")
        page = page.replace(marker, text)
    # Nothing may point outside the file.
    outside = re.findall(r"""(?:src|href)\s*=\s*["']?(?!data:|#|blob:)[a-z]+://""", page, re.I)
    outside += re.findall(r"""url\(\s*["']?(?!data:)[a-z]+:""", page, re.I)
    if outside:
        sys.exit(f"webpage: the page names something outside itself: {outside[:3]}")
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(page, encoding="utf-8")
    print(f"{out}: {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
