#!/usr/bin/env python3
"""Prints the base-letter rows of engine/numerology/latin_letters.cpp.

For each code point of the Latin-1 Supplement, Latin Extended-A and B and
Latin Extended Additional blocks, the lower-case ASCII letter it is written
on (its Unicode compatibility decomposition with the marks removed), or '.'
when it has none. Letters with a stroke or a ligature, which Unicode does not
decompose, are listed by hand in the C++ file.
"""
import unicodedata

BLOCKS = [(0x00C0, 0x024F), (0x1E00, 0x1EFF)]


def base(cp):
    text = unicodedata.normalize("NFKD", chr(cp))
    letters = [c for c in text if "a" <= c.lower() <= "z" and c.isascii()]
    return letters[0].lower() if len(letters) == 1 else "."


for first, last in BLOCKS:
    row = "".join(base(cp) for cp in range(first, last + 1))
    print(f"// U+{first:04X} .. U+{last:04X}")
    for i in range(0, len(row), 64):
        print(f'    "{row[i:i + 64]}"')
