"""Reads the sample book's page text sources (pages/pageNN.txt).

This is the reference reading of the page text format described in ../README.md; the
generator that renders the pages must read the sources the same way.
"""
import os
import re

SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGES_DIR = os.path.join(SRC, "pages")
APP_DIR = os.path.join(SRC, "app")
BOOK_FOLDER = "Weather"

LINK_RE = re.compile(r"^\[link:\s*(\d+),(\d+),(\d+),(\d+)\s*\|\s*(.+?)\s*\]$")
FACE_RE = re.compile(r"^\[(field|button|survey|area):\s*(\d+),(\d+),(\d+),(\d+)\s*\|\s*(.+?)\s*\]$")
FIGURE_RE = re.compile(r"^\[figure:\s*(.+?)\s*\|\s*(\d+)\s*x\s*(\d+)\s*\]$")


class Page:
    def __init__(self, number):
        self.number = number  # internal page number: the N of pageN.pag
        self.folio = ""
        self.running = ""
        self.blocks = []  # (kind, data) in page order
        self.links = []  # (left, top, width, height, label)
        self.faces = []  # (kind, left, top, width, height, label): field, button, survey, area
        self.keyterms = False


def page_files():
    names = sorted(n for n in os.listdir(PAGES_DIR) if re.fullmatch(r"page\d\d\.txt", n))
    return [(int(n[4:6]), os.path.join(PAGES_DIR, n)) for n in names]


def read_page(number, path):
    page = Page(number)
    para = []

    def flush():
        if para:
            page.blocks.append(("para", " ".join(para)))
            para.clear()

    with open(path, encoding="ascii") as f:
        for raw in f.read().split("\n"):
            line = raw.rstrip()
            if line.startswith("@folio:"):
                page.folio = line[len("@folio:"):].strip()
            elif line.startswith("@running:"):
                page.running = line[len("@running:"):].strip()
            elif not line:
                flush()
            elif line.startswith("## "):
                flush()
                page.blocks.append(("h2", line[3:].strip()))
            elif line.startswith("# "):
                flush()
                page.blocks.append(("h1", line[2:].strip()))
            elif line.startswith("> "):
                flush()
                page.blocks.append(("line", line[2:].strip()))
            elif line.startswith("- "):
                flush()
                page.blocks.append(("bullet", line[2:].strip()))
            elif line == "[keyterms]":
                flush()
                page.keyterms = True
            elif line.startswith("[figure:"):
                flush()
                m = FIGURE_RE.match(line)
                if not m:
                    raise ValueError(f"{path}: bad figure line: {line}")
                page.blocks.append(("figure", (m.group(1), int(m.group(2)), int(m.group(3)))))
            elif line.startswith("[link:"):
                flush()
                m = LINK_RE.match(line)
                if not m:
                    raise ValueError(f"{path}: bad link line: {line}")
                page.links.append(tuple(int(m.group(i)) for i in range(1, 5)) + (m.group(5),))
            elif FACE_RE.match(line):
                flush()
                m = FACE_RE.match(line)
                page.faces.append((m.group(1),) + tuple(int(m.group(i)) for i in range(2, 6)) +
                                  (m.group(6),))
            else:
                para.append(line.strip())
    flush()
    return page


def read_pages():
    return [read_page(n, p) for n, p in page_files()]


def plain_text(text):
    """Text of a heading or line as printed: ' ... ' leaders become one blank."""
    return re.sub(r"\s+\.\.\.\s+", " ", text).strip()


def read_description():
    rows = []
    with open(os.path.join(APP_DIR, BOOK_FOLDER + ".dat"), "rb") as f:
        for line in f.read().decode("ascii").split("\r\n"):
            if line:
                rows.append(line.split("|"))
    return rows
