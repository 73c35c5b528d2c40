"""Checks the cross-references of the sample book's sources. Prints a report; exit 1 on errors.

Usage: python3 check_book.py
"""
import os
import re
import sys
import urllib.parse

import booksrc
import build_search_index

ROMAN = ["i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x", "xi", "xii", "xiii", "xiv",
         "xv", "xvi", "xvii", "xviii", "xix", "xx"]
# The Flash movies the generator writes into the book folder (generator/SampleMovies.cpp).
MOVIES = ("fronts", "quickcheck", "wind", "broken")
# The sound and videos it writes there (generator/SampleMedia.cpp), with their lengths.
MEDIA = {"wind.wav": 2, "clouds-timelapse.avi": 8, "front-passage.avi": 8}
SOUNDS = ("WAV", "WMA", "MP3", "MID", "IDI")
VIDEOS = ("AVI", "WMV", "MOV", "M4V", "MP4")
errors = []
notes = []


def err(msg):
    errors.append(msg)


def read_crlf(path, need_final=True):
    data = open(path, "rb").read()
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        err(f"{path}: not ASCII")
        text = data.decode("latin-1")
    if re.search(r"(?<!\r)\n|\r(?!\n)", text):
        err(f"{path}: a line end that is not CR LF")
    if need_final and not text.endswith("\r\n"):
        err(f"{path}: last line not ended by CR LF")
    return text


def num(s):
    m = re.match(r"\s*[-+]?\d+(\.\d*)?", s)
    return int(float(m.group(0))) if m else 0


def in_place_box_name(target, page):
    """The in-place box file of a target: a video or show file's stem + "ipv" or "ips", else
    "p" + page + the address cleaned and percent-encoded + ".ipw" (the program's own rule)."""
    end = target[-4:].upper()
    if end in (".WMV", ".AVI", ".MOV", ".M4V", ".MP4"):
        return target[:-3] + "ipv"
    if end in (".KVS", ".SWF"):
        return target[:-3] + "ips"
    cleaned = target.replace("https:///", "").replace("http:/", "").replace("/", "-")
    return f"p{page}" + urllib.parse.quote(cleaned, safe="-._~") + ".ipw"


def page_text(page):
    parts = [booksrc.plain_text(d) if k != "figure" else d[0] for k, d in page.blocks]
    return " ".join(parts).lower()


# Layout estimate (see README: page 800 x 1040, text width 680, body from y 64, 15 px text
# on 22 px lines, about 80 characters a line).
def estimate_bottom(page):
    y = 64
    for kind, data in page.blocks:
        if kind == "h1":
            y += 48
        elif kind == "h2":
            y += 36
        elif kind == "para":
            y += 22 * -(-len(data) // 80) + 10
        elif kind in ("line", "bullet"):
            y += 22
        elif kind == "figure":
            y += 12 + data[2] + 8 + 18 * -(-len(data[0]) // 80) + 12
    return y


def main():
    desc = booksrc.read_description()
    read_crlf(os.path.join(booksrc.APP_DIR, booksrc.BOOK_FOLDER + ".dat"))
    keys = {}
    for row in desc:
        keys.setdefault(row[0].upper(), []).append(row)
    one = lambda k: keys[k][-1][1]
    last_page = num(one("LASTPAGE")) + (-1 if one("FIRSTPAGEISCOVER").upper() == "TRUE" else 0)
    fm = num(one("FMPAGES"))
    last_content = num(one("LASTCONTENTPAGE"))
    ops = num(keys["CHAP0"][-1][2]) if keys["CHAP0"][-1][1].upper() == "ORIENTATION" else 0

    pages = booksrc.read_pages()
    by_num = {p.number: p for p in pages}
    if [p.number for p in pages] != list(range(1, len(pages) + 1)):
        err("page sources are not numbered 1..n without gaps")
    if len(pages) != last_page:
        err(f"{len(pages)} page sources but LASTPAGE less the cover gives {last_page}")
    # Folios: i.. for front matter before orientation, O-k for orientation, printed numbers after.
    for p in pages:
        if p.number < ops:
            want = ROMAN[p.number - 1]
        elif p.number <= fm:
            want = f"O-{p.number - ops + 1}"
        else:
            want = str(p.number - fm)
        if p.folio != want:
            err(f"page{p.number:02d}.txt: folio {p.folio!r}, expected {want!r}")
    printed = {p.number - fm: p for p in pages if p.number > fm}

    # Opening page, front matter item, chapters and sub-items.
    open_to = one("OPENTOPAGE")
    open_internal = ROMAN.index(open_to.lower()) + 1 if open_to.lower() in ROMAN else num(open_to)
    notes.append(f"OPENTOPAGE {open_to} -> internal page {open_internal} (folio {by_num[open_internal].folio})")
    if num(keys["CHAPFM"][-1][2]) != 1:
        err("CHAPFM should open the front matter at internal page 1")
    chapters = sorted((num(r[0][4:]), r) for r in desc if re.fullmatch(r"CHAP([1-9]|1\d|2[0-2])", r[0].upper()))
    for n, row in chapters:
        first = num(row[2])
        head = printed[first].blocks[0][1]
        if not head.startswith(f"Chapter {n} "):
            err(f"CHAP{n}: page {first} does not open chapter {n} (heading {head!r})")
        for cell in row[3:]:
            cap, _, rest = cell.partition("^")
            tag = num(rest.split("^")[0])
            heads = [booksrc.plain_text(d) for k, d in printed[tag].blocks if k in ("h1", "h2")]
            if cap not in heads:
                err(f"CHAP{n} sub-item {cap!r}^{tag}: no such heading on printed page {tag}")
    ch_last = {n: (num(chapters[i + 1][1][2]) - 1 if i + 1 < len(chapters) else last_content)
               for i, (n, _) in enumerate(chapters)}
    if last_content not in printed or not printed[last_content].keyterms:
        err("LASTCONTENTPAGE should be the last chapter's review page")
    notes.append(f"internal pages 1..{last_page}; FMPAGES {fm}; orientation starts at {ops}; "
                 f"body pages 1..{last_page - fm}; last content page {last_content}")

    # Glossary.
    defs_path = os.path.join(booksrc.APP_DIR, booksrc.BOOK_FOLDER, "defs.dat")
    terms = {}
    prev = ""
    for line in read_crlf(defs_path).split("\r\n")[:-1]:
        f = line.split("|")
        if len(f) != 4 or f[0] != "" or not f[1] or not f[2]:
            err(f"defs.dat: bad line {line!r}")
            continue
        if f[1].lower() <= prev:
            err(f"defs.dat: {f[1]!r} out of order or twice")
        prev = f[1].lower()
        refs = [r.strip() for r in f[3].split(",")]
        # References past LASTCONTENTPAGE name back-matter pages; the glossary leaves them out.
        if refs and refs[0].isdigit() and int(refs[0]) > last_content:
            err(f"defs.dat: {f[1]}: its first page reference lies past {last_content}")
        for r in refs:
            if not r.isdigit() or int(r) not in printed:
                err(f"defs.dat: {f[1]}: page reference {r!r} is not a body page 1..{max(printed)}")
            elif f[1].lower() not in page_text(printed[int(r)]):
                err(f"defs.dat: {f[1]!r} does not occur on page {r}")
        past = [r for r in refs if r.isdigit() and int(r) > last_content]
        if past:
            notes.append(f"defs.dat: {f[1]}: references past the last content page: {past}")
        terms[f[1].lower()] = [int(r) for r in refs if r.isdigit()]
    if len(terms) < 30:
        err(f"defs.dat: only {len(terms)} terms")
    notes.append(f"defs.dat: {len(terms)} terms")

    # Key-term files.
    last_kt = num(one("LASTKEYTERMCHAPTER"))
    for k in range(1, last_kt + 1):
        path = os.path.join(booksrc.APP_DIR, booksrc.BOOK_FOLDER, f"ch{k:02d}terms.dat")
        lines = read_crlf(path).split("\r\n")[:-1]
        lo = num(dict(chapters)[k][2])
        for line in lines:
            term, _, note = line.partition(",")
            pg = num(note.replace("p.", ""))
            if term.lower() not in terms:
                err(f"{os.path.basename(path)}: {term!r} not in defs.dat")
            elif pg not in terms[term.lower()] or not lo <= pg <= ch_last[k]:
                err(f"{os.path.basename(path)}: {term!r} page {pg} not a defs reference in chapter {k}")
        notes.append(f"ch{k:02d}terms.dat: {len(lines)} key terms")

    # Hot-link files against the page sources: each record has a face of its kind on the page,
    # at the same rectangle and in the same order (HOT a [link:], an answer field a [field:], a
    # check or save button a [button:], a survey item a [survey:], an in-place box an [area:]).
    face_of = {"HOT": "link", "TXT": "field", "TXTB": "field", "TXTC": "field", "CHK": "button",
               "CHKB": "button", "CHKC": "button", "SAV": "button", "ISU": "survey",
               "IPVB": "area"}
    title_id = one("TITLEID")
    book_dir = os.path.join(booksrc.APP_DIR, booksrc.BOOK_FOLDER)
    for name in sorted(os.listdir(book_dir)):
        m = re.fullmatch(r"page(\d+)\.dat", name)
        if not m:
            continue
        p = by_num[int(m.group(1))]
        recs = [l.split("|") for l in read_crlf(os.path.join(book_dir, name)).split("\r\n")[:-1]]
        placed = {"link": [], "field": [], "button": [], "survey": [], "area": []}
        for r in recs:
            if len(r) != 7 or r[6] != "":
                err(f"{name}: record {'|'.join(r)!r} is not six fields each ended by '|'")
                continue
            if r[0] == "KEY":
                if not p.keyterms:
                    err(f"{name}: KEY record on a page without [keyterms]")
                continue
            if r[0] not in face_of:
                err(f"{name}: unexpected record type {r[0]!r}")
                continue
            placed[face_of[r[0]]].append(tuple(int(x) for x in r[1:5]))
            target = r[5]
            if r[0] in ("TXT", "TXTB", "TXTC"):
                if not target or target != target.strip():
                    err(f"{name}: answer key {target!r}")
            elif r[0] in ("CHK", "CHKB", "CHKC", "SAV"):
                if not target.startswith(title_id + " "):
                    err(f"{name}: result title {target!r} does not start with the title ID")
            elif r[0] == "ISU":
                if not target.endswith("NA"):
                    err(f"{name}: survey item {target!r} does not end in NA")
            elif r[0] == "IPVB":
                box = in_place_box_name(target, p.number)
                if not os.path.exists(os.path.join(book_dir, box)):
                    err(f"{name}: in-place box {target!r} has no box file {box}")
                elif open(os.path.join(book_dir, box), "rb").read().decode() != \
                        "|".join([box[-3:].upper()] + r[1:5] + [target, ""]):
                    err(f"{name}: the box file {box} does not hold the record's box")
            else:
                kind = target[-3:].upper()
                if kind == "DEF" and target[:-4].lower() not in terms:
                    err(f"{name}: definition {target[:-4]!r} not in defs.dat")
                elif kind == "PAG":
                    pt = target.split("-", 1)[1][:-4] if "-" in target else target[:-4]
                    dest = ROMAN.index(pt.strip().lower()) + 1 if pt.strip().lower() in ROMAN else num(pt) + fm
                    notes.append(f"{name}: {target} -> internal page {dest} (folio {by_num[dest].folio})")
                elif kind in ("QIZ", "QZ2"):
                    if not os.path.exists(os.path.join(book_dir, target + ".plain")):
                        err(f"{name}: bank {target} has no plain source")
                elif kind == "WEB" and not target.startswith("https://"):
                    err(f"{name}: web link {target!r}")
                elif kind == "SWF" and target[:-4] not in MOVIES:
                    err(f"{name}: activity {target!r} is not a movie the generator writes")
                elif kind in SOUNDS + VIDEOS and target not in MEDIA:
                    err(f"{name}: {target!r} is not a sound or video the generator writes")
                elif kind == "IPV":
                    box = os.path.join(book_dir, target)
                    line = open(box, "rb").read().decode() if os.path.exists(box) else ""
                    f = line.split("|")
                    if len(f) != 7 or f[0] != "IPV" or f[6] != "" or f[5] not in MEDIA:
                        err(f"{name}: in-place video {target!r} has no box file naming a video")
                elif kind == "IPS":
                    box = os.path.join(book_dir, target)
                    line = open(box, "rb").read().decode() if os.path.exists(box) else ""
                    f = line.split("|")
                    if len(f) != 7 or f[0] != "IPS" or f[6] != "" or f[5][-4:].lower() != ".swf" \
                            or f[5][:-4] not in MOVIES:
                        err(f"{name}: in-place show {target!r} has no box file naming a movie")
                elif kind == "IPW":
                    box = os.path.join(book_dir, target)
                    line = open(box, "rb").read().decode() if os.path.exists(box) else ""
                    f = line.split("|")
                    if len(f) != 7 or f[0] != "IPW" or f[6] != "" or \
                            in_place_box_name(f[5], p.number) != target or \
                            not (f[5].startswith("https://") or
                                 os.path.exists(os.path.join(book_dir, f[5]))):
                        err(f"{name}: in-place web box {target!r} has no box file naming a page")
                elif kind in ("HTM", "LAB", "CPY"):
                    shipped = target[:-4] if kind == "CPY" else target
                    if not os.path.exists(os.path.join(book_dir, shipped)):
                        err(f"{name}: {target!r} names no file of the book folder")
                elif kind == "WRF" and not target[:-4].strip():
                    err(f"{name}: word reference {target!r} names no word")
                elif kind not in ("MSG", "DEF", "PAG", "QIZ", "QZ2", "WEB", "SWF", "WRF", "IPV",
                                  "IPS", "IPW", "HTM", "LAB", "CPY") + SOUNDS + VIDEOS:
                    err(f"{name}: unexpected type {kind}")
        faces = {k: [] for k in placed}
        faces["link"] = [l[:4] for l in p.links]
        for f in p.faces:
            faces[f[0]].append(f[1:5])
        for k in placed:
            if placed[k] != faces[k]:
                err(f"{name}: {k} rectangles {placed[k]} differ from the page source's {faces[k]}")
        if p.keyterms and not any(r[0] == "KEY" for r in recs):
            err(f"{name}: page has [keyterms] but no KEY record")
    for p in pages:
        if (p.links or p.faces or p.keyterms) and not os.path.exists(os.path.join(book_dir, f"page{p.number}.dat")):
            err(f"page{p.number:02d}.txt has links, faces or key terms but no page{p.number}.dat")

    # Question banks.
    for name in sorted(os.listdir(book_dir)):
        if not name.endswith(".plain"):
            continue
        text = read_crlf(os.path.join(book_dir, name)).strip()
        fields = text.split("|\r\n|")
        title = text.split("\r\n", 1)[0]
        recs = fields[1:]
        for r in recs:
            f = r[1:] if r.startswith("|") else r
            f = (f[:-1] if f.endswith("|") else f).split("|")
            ok = len(f) == 10 and f[0] in ("MC", "TF", "SA")
            if ok and f[0] == "MC":
                ok = f[6] in "1234" and len(f[6]) == 1 and all(f[2:6])
            if ok and f[0] == "TF":
                ok = f[7] in ("T", "F")
            if ok and f[0] == "SA":
                ok = bool(f[8])
            if not ok:
                err(f"{name}: bad record {r!r}")
        is_mid = name.startswith(("midterm", "final"))
        if ("midterm" in title.lower() or "final" in title.lower()) != is_mid:
            err(f"{name}: title {title!r} and the midterm/final rule disagree")
        if name.startswith("chapt") or is_mid:
            asked = min(100 if is_mid else 30, len(recs) - 1)
        elif name.upper().startswith("PRE-"):
            asked = min(15, len(recs))
        else:
            asked = min(10, len(recs) - 1)
        notes.append(f"{name}: {len(recs)} records, {asked} asked; title {title!r}")

    # Search index, alternate texts, video information, title list.
    built = build_search_index.build()
    if open(os.path.join(booksrc.APP_DIR, "search.ndx.plain"), "rb").read() != built:
        err("search.ndx.plain differs from what build_search_index.py makes")
    markers = built.decode().count("%----------------------- Page")
    if markers != last_page - fm:
        err(f"search index has {markers} page markers for {last_page - fm} body pages")
    for line in read_crlf(os.path.join(booksrc.APP_DIR, "altmenu.txt")).split("\r\n")[:-1]:
        if not line.startswith("'") and "|" not in line:
            err(f"altmenu.txt: {line!r}")
    for line in read_crlf(os.path.join(book_dir, "vidinfo.dat")).split("\r\n")[:-1]:
        f = line.split("|")
        if len(f) != 2 or not re.fullmatch(r"\d+(\.\d+)?", f[1]):
            err(f"vidinfo.dat: {line!r}")
        elif MEDIA.get(f[0]) != num(f[1]):
            err(f"vidinfo.dat: {f[0]} is not a video of {f[1]} seconds the generator writes")
    t = read_crlf(os.path.join(booksrc.APP_DIR, "titles.dat")).split("\r\n")[:-1]
    if len(t) != 1 or t[0].split("\t")[0] != booksrc.BOOK_FOLDER:
        err("titles.dat must hold one line naming the book folder")

    # The project form: the title list names the project file; the project holds the
    # description's rows, the options in the project writer's spelling, the marker line after
    # which new chapter lines go, and the description's chapters as they stand.
    project_dir = os.path.join(booksrc.SRC, "project")
    t = read_crlf(os.path.join(project_dir, "titles.dat")).split("\r\n")[:-1]
    if len(t) != 1 or t[0].split("\t")[0] != booksrc.BOOK_FOLDER + ".tpf":
        err("project/titles.dat must hold one line naming " + booksrc.BOOK_FOLDER + ".tpf")
    plain = booksrc.BOOK_FOLDER + ".tpf.plain"
    rows = [line.split("|") for line in
            read_crlf(os.path.join(project_dir, plain)).split("\r\n")[:-1]]
    spelled = {r[0] for r in rows}
    for form in ("FMPages", "OpenToPage", "AllowBookMarks", "LastKeyTermChapter"):
        if form not in spelled:
            err(f"project/{plain}: no {form!r} row in the project writer's spelling")
    project = {}
    for r in rows:
        project.setdefault(r[0].upper(), []).append(r)
    if project.get("LASTKEYTERMCHAPTER", [[None, None]])[-1][1:] != ["0"]:
        err(f"project/{plain}: the marker line must read LastKeyTermChapter|0")
    for key in ("TITLEID", "LASTPAGE", "FMPAGES", "OPENTOPAGE", "ALLOWBOOKMARKS", "PAGEFILEEXTENSION"):
        if key not in project or project[key][-1][1].upper() != one(key).upper():
            err(f"project/{plain}: {key} differs from {booksrc.BOOK_FOLDER}.dat")
    for n, row in chapters:
        mine = project.get(f"CHAP{n}")
        if not mine or mine[-1][1:] != row[1:]:
            err(f"project/{plain}: chapter {n} differs from {booksrc.BOOK_FOLDER}.dat")
    for k in keys:
        if re.fullmatch(r"CHAP([1-9]|1\d|2[0-2])", k) is None and k not in project and \
                k not in ("CHAP0", "LASTKEYTERMCHAPTER"):
            err(f"project/{plain}: no {k} row")
    notes.append(f"project: {len(rows)} rows, chapters {sorted(n for n, _ in chapters)}")

    # Layout estimate.
    kt_top = num(one("KEYTERMSTOP")) - 23
    for p in pages:
        bottom = estimate_bottom(p)
        limit = kt_top - 10 if p.keyterms else 890
        if bottom > limit:
            err(f"page{p.number:02d}.txt: text estimated to end at y {bottom}, limit {limit}")
    for n in notes:
        print(n)
    for e in errors:
        print("ERROR:", e)
    print(f"{len(errors)} error(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
