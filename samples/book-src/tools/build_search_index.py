"""Builds the plain text of search.ndx from the page sources.

Usage: python3 build_search_index.py [OUT]   (default: ../app/search.ndx.plain)

Rules (the generator follows the same ones; see ../README.md):
- line 1: a title line, which the reader drops;
- then, for each body page in order (internal page > FMPAGES), a marker line
  "%----------------------- Page N -----------------------" (N the printed page number),
  followed by the page's text: each heading, each paragraph (source lines joined by one blank),
  each "> " line (leaders " ... " made one blank), each bullet, "Figure: " + each figure
  caption and each link label, one line each, in page order (links last);
- front matter and orientation pages are not indexed (the reader counts markers from body
  page 1); running heads, folios and the key-term area are not indexed;
- every line ends with CR LF; ASCII only.
"""
import os
import sys

import booksrc


def fm_pages():
    for row in booksrc.read_description():
        if row[0].upper() == "FMPAGES":
            return int(row[1])
    raise SystemExit("FMPAGES missing from the description")


def build():
    fm = fm_pages()
    lines = ["Weather and Climate: A Short Course -- search index (WXC101)"]
    for page in booksrc.read_pages():
        if page.number <= fm:
            continue
        printed = page.number - fm
        assert page.folio == str(printed), (page.number, page.folio)
        lines.append(f"%----------------------- Page {printed} -----------------------")
        for kind, data in page.blocks:
            if kind == "figure":
                lines.append("Figure: " + data[0])
            else:
                lines.append(booksrc.plain_text(data))
        for link in page.links:
            lines.append(link[4])
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(booksrc.APP_DIR, "search.ndx.plain")
    with open(out, "wb") as f:
        f.write(build())
