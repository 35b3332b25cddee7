#!/usr/bin/env python3
"""Writes the page's fonts cut down to the characters the game can draw: Latin, punctuation,
arrows and symbols, and every character the content holds. Two full DejaVu faces would be most of
what a visit downloads; stb_truetype needs no hinting, so that goes too. Uses Debian's pyftsubset
(python3-fonttools).

Usage: subset_fonts.py CONTENT_DIR OUT_DIR FONT.ttf...
"""
import os
import shutil
import subprocess
import sys

RANGES = "U+0020-007E,U+00A0-024F,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF," \
         "U+2300-23FF,U+2500-25FF,U+2600-26FF,U+2700-27BF"


def content_characters(root):
    seen = set()
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    seen.update(c for c in f.read() if ord(c) > 0x7E)
    return "".join(sorted(seen))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    content, out = sys.argv[1], sys.argv[2]
    tool = shutil.which("pyftsubset")
    if not tool:
        sys.exit("subset_fonts: pyftsubset not found (Debian package python3-fonttools)")
    os.makedirs(out, exist_ok=True)
    text = os.path.join(out, "characters.txt")
    with open(text, "w", encoding="utf-8") as f:
        f.write(content_characters(content))
    for font in sys.argv[3:]:
        subprocess.run([tool, font, f"--unicodes={RANGES}", f"--text-file={text}", "--no-hinting",
                        "--desubroutinize", f"--output-file={os.path.join(out, os.path.basename(font))}"],
                       check=True)


if __name__ == "__main__":
    main()
