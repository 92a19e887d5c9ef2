#!/usr/bin/python3
"""Builds the notation font Korvalin_v4.ttf from the outlines in glyphs.py.

Run with /usr/bin/python3 (FontForge's module lives there):
    /usr/bin/python3 build_font.py OUTPUT.ttf

The build is reproducible: the same sources and FontForge give the same bytes.
The only time in the file, the head table's created and modified dates, comes
from SOURCE_DATE_EPOCH (seconds since 1970, UTC), which the CMake build sets to
a fixed value; without it, ZEIT_STANDARD below is used.

GEOMETRY (the drawing code relies on it; all figures at the drawing size)
=========================================================================
Metrics: em 1000, ascent 800, descent 200, line gap 0 (hhea, OS/2 typo and
win alike), so TextHeight("P") = TH = 1 em. The drawing scales the font so
that TH = 18 mm; hence 1 mm = 1000/18 = 55.56 units (u), and
    glyphAbstand  = TH/2.625 = 380.95 u = 6.857 mm
    zeilenEinheit = TH/7.3   = 136.99 u = 2.466 mm   (z)
    balkenLage    = TH/2.5   = 400.00 u = 7.200 mm   (u)
    balkenLage4   = TH/1.605 = 623.05 u = 11.215 mm  (u4)
A string printed with its top-left corner at (x, y - glyphAbstand) has its
baseline at y - glyphAbstand + 800 u, so the staff line y lies at font
y = 800 - 380.95 = 419.05 u. Below, "d" is a distance below the staff line
in mm (negative = above it), x is measured from the string's print point,
and the default drawing options are assumed (kopfhöhe 0.9, kopfabstand 0.5,
punktabstand 0.5, balkenhöhe = balkenabstand = 0.7).

Characters: code c is at U+F000 + c (code 0 is an empty glyph); "P" and the
space are also at their ASCII places, nothing else is. Only the spacers
(170 172-175), the space (32), grace-note pairs, rests, fermata and accent
advance; every other glyph has zero width, so a note string stacks flag, stem,
head and Ruf mark at x, then advances by the spacers and dots.

Per pitch position s (as for DeltaY: the heads of -2 and 2 are those of -1
and 1 moved out by one z, so with four pitches each head sits in a space of
the five-line staff, 0.5 mm from the line nearer the middle line):
    s             -2        -1 (and upper of 0)   1 (and lower of 0)   2
    head d     -3.87..-2.97    -1.40..-0.50        0.50..1.40       2.97..3.87
    head centre   -3.416          -0.95               0.95            3.416
    stem top d    -3.33           -0.86               1.05            3.51
    dot centre    = head centre;  Schlepp/Doublé marks from 0.25 mm above
                  the head top upwards; Ruf mark centred 3.2 mm (values 1..4)
                  or 2.3 mm (eighths) below the head centre.
Heads (hk 2 codes 65-68, hk 1 69-72, hk 0 73-76, kopf_art -1 146-153,
    kopf_art 1..9 215-250; in each group s = -2, -1, 1, 2): 0.9 mm tall;
    half and filled heads are ovals tilted 20 deg, ink x 0..64 u (0..1.152
    mm), centre x 0.576 mm; whole heads x 0..82 u (1.476 mm), their hole
    tilted -38 deg, 0.69 mm wide and 0.64 mm tall. The other shapes keep the
    same height (the squares turned by 45 deg: 1.01 mm), left edge at x 0,
    walls and strokes 8 u: kopf_art -1 upright round heads x 0..1.04 mm,
    filled (146-149) and open (150-153); the named head kinds at
    211 + 4a: 1 cross x 0..0.97 mm, 2 empty square, 3 filled square, 4
    square with a cross (squares x 0..0.9 mm), 5 triangle pointing up
    x -0.07..1.01 mm (its slanted side passes the stem's top), 6 triangle
    pointing down x 0..1.08 mm with the stem carried on up to its upper left
    corner, 7 circle x 0..1.01 mm with a slash from lower left to upper
    right, 8 empty and 9 filled square turned by 45 deg, x 0..1.01 mm.
Spacers: 172 = 173 = 32 u, so kopfBreite = 64 u = 1.152 mm = the head width;
    174 = 175 = 41 u (whole heads). The first spacer ends over the head
    centre, where the Schlepp and Doublé marks are centred.
Stems (83 for s -1 and 0, 84 for s 1; 4 pitches 88 89 90 91 for s -2 -1 1
    2): x 0..8 u (0.144 mm) at the head's left edge, from the height of the
    head's leftmost point (5 u below its centre) down to d = u = 7.2 (font
    y 19.05), or d = u4 = 11.215 (font y -204.0) for the 4-pitch set. The
    stem end is flush with the lower edge of beam level 0 (the box from
    y + u - balkenhöhe to y + u), and a beam box from x to the next note's x
    starts at the stem's left edge and ends at the next stem's left edge,
    which the next stem fills out to its right edge.
Flags (85-87; 4 pitches 92-94): rooted at the stem end (x 7 u, d = u or u4),
    root 0.8 mm tall, curving up to the right, ink x 0.13..1.31 mm, 2.97 mm
    tall for one flag; further flags rooted 1.2 mm higher each, shortened
    (two flags: ink up to d = u - 3.76, three: u - 4.66).
Schlepp marks (77 78 79 80 for s -2 -1 1 2): one oblique stroke, x
    -0.32..0.32 mm about the print point, 1.1 mm tall, bottom 0.25 mm above
    the head top. Doublé marks: two such strokes, 1.9 mm tall (121: 1..3
    pitches, s -1) or 1.5 mm tall (119 120 122 123), x -0.62..0.62 mm.
Ruf marks (177 179 181 197 values 1..4; 176 178 180 182 eighths): an
    oblique bar x -0.61..0.76 mm through the stem, 0.8 mm tall.
Dots (196 159 160 161 for s -2 -1 1 2): 0.36 mm across, ink x -0.36..0 mm
    (just left of the print point); spacer 170 advances 0.86 mm, so each
    "170 dot" after the head spacers leaves 0.5 mm (punktabstand) to the head
    or the previous dot.
Grace-note pairs (162-167): two 32nd notes, heads 0.75 mm tall ("r" at
    d -0.94..-0.20, "l" at 0.26..1.01), stems down to d 3.28 joined by three
    beams; second note 1.26 mm right of the first; ink x 0..2.13 mm from the
    print point (where the bow starts), advance 2.34 mm; kinds 5 and 6 add a
    slash through both stems. Ink stays in the hit boxes d -0.4z..1.35z
    (kinds 1, 2, 3, 5) and 0.1z..1.35z (4, 6).
Rests (184-187): quarter d -1.60..1.80, eighth -1.17..1.64, sixteenth
    -1.17..1.69, thirty-second -1.17..1.93, ink from x 0.07..0.32 mm to just
    before the advance (1.66, 1.51, 1.66, 1.80 mm); inside the hit boxes.
    The short rests have one hook per flag on a stem slanted 0.3: a round
    head 0.49 mm across with a thin arm rising to the stem, the hooks 0.9 mm
    (a head's height) apart, white between them.
Fermata 188, printed at half size at (x - 0.2, yf - glyphAbstand + 3) over a
    note: an arc with a dot, 2.2 mm wide and 1.17 mm tall as printed, centred
    over the head centre, at yf - 1.83 .. yf - 0.66 (box yf - 0.9z ..
    yf - 0.1z); over a rest, printed at (x - 0.5, y - glyphAbstand), at
    y - 4.83 .. y - 3.67 (box y - 2z .. y - 1.2z).
Accent 96, printed at (x + 0.4, ya - glyphAbstand): ">" 1.37 mm wide and
    1.03 mm tall, centred over the head centre, d -0.63..0.40 from ya.
"""

import os
import struct
import sys

import fontforge

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyphs  # noqa: E402

FAMILIE = "Korvalin_v4"
VERSION = "4.0"
PRIVAT = 0xF000
# Creation and modification time of the font when SOURCE_DATE_EPOCH is not set:
# 2026-12-13 00:00 UTC. The same value is KORVALIN_FONT_ZEIT's default in CMakeLists.txt.
ZEIT_STANDARD = 1797120000
# Seconds from 1904-01-01 (the head table's epoch) to 1970-01-01.
SEIT_1904 = 2082844800


def zeitstempel():
    """The font's time from SOURCE_DATE_EPOCH, else ZEIT_STANDARD."""
    wert = os.environ.get("SOURCE_DATE_EPOCH", "").strip()
    if not wert:
        return ZEIT_STANDARD
    try:
        zeit = int(wert)
    except ValueError:
        zeit = -1
    if zeit < 0:
        sys.exit("build_font.py: SOURCE_DATE_EPOCH must be a whole number of seconds >= 0, not %r" % wert)
    return zeit


def flaeche(kontur):
    """Signed area of a contour's polygon of points (positive: counter-clockwise)."""
    pts = [p for schritt in kontur for p in schritt[1:]]
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1])) / 2


def zeichne(glyph, teile, union):
    if union is True:
        # parts of a union are all solid: same turning sense, so overlaps merge
        teile = [k if flaeche(k) > 0 else glyphs.reverse(k) for k in teile]
    pen = glyph.glyphPen()
    for kontur in teile:
        pen.moveTo(_r(kontur[0][1]))
        letzter = kontur[0][1]
        for schritt in kontur[1:]:
            if schritt[0] == "L":
                pen.lineTo(_r(schritt[1]))
            else:
                for kontroll, ende in quadratisch(letzter, schritt[1], schritt[2], schritt[3]):
                    pen.qCurveTo(_r(kontroll), _r(ende))
            letzter = schritt[-1]
        pen.closePath()
    pen = None
    if teile:
        if union:
            glyph.removeOverlap()
        glyph.correctDirection()


def quadratisch(p0, c1, c2, p3):
    """Quadratic pieces that follow a cubic curve (TrueType has only quadratics).

    Few pieces: their points are rounded to whole units, and on a small head
    every extra point adds a wobble."""
    laenge = sum(abs(complex(*b) - complex(*a)) for a, b in ((p0, c1), (c1, c2), (c2, p3)))
    teile = max(2, min(8, round(laenge / 30)))
    def punkt(t):
        u = 1 - t
        return tuple(u**3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t**3 * d for a, b, c, d in zip(p0, c1, c2, p3))

    def ableitung(t):
        u = 1 - t
        return tuple(3 * u * u * (b - a) + 6 * u * t * (c - b) + 3 * t * t * (d - c) for a, b, c, d in zip(p0, c1, c2, p3))

    stuecke = []
    for i in range(teile):
        t0, t1 = i / teile, (i + 1) / teile
        a, b = punkt(t0), punkt(t1)
        da, db = ableitung(t0), ableitung(t1)
        h = (t1 - t0) / 3
        # control point from the cubic piece's handles (least-error midpoint form)
        k1 = (a[0] + da[0] * h, a[1] + da[1] * h)
        k2 = (b[0] - db[0] * h, b[1] - db[1] * h)
        kontroll = ((3 * (k1[0] + k2[0]) - a[0] - b[0]) / 4, (3 * (k1[1] + k2[1]) - a[1] - b[1]) / 4)
        stuecke.append((kontroll, b))
    return stuecke


def _r(p):
    return (round(p[0], 2), round(p[1], 2))


def baue(ausgabe):
    zeit = zeitstempel()
    # FontForge reads it for the times it stamps (font creation, generation); the head
    # table's dates are written again below in any case.
    os.environ["SOURCE_DATE_EPOCH"] = str(zeit)
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.is_quadratic = True
    font.em = glyphs.EM
    font.ascent = glyphs.ASCENT
    font.descent = glyphs.DESCENT
    font.fontname = FAMILIE
    font.familyname = FAMILIE
    font.fullname = FAMILIE
    font.version = VERSION
    font.copyright = "Korvalin project"
    font.weight = "Regular"
    for sprache, art, text in (
        ("English (US)", "Copyright", "Korvalin project"),
        ("English (US)", "Family", FAMILIE),
        ("English (US)", "SubFamily", "Regular"),
        ("English (US)", "UniqueID", FAMILIE),
        ("English (US)", "Fullname", FAMILIE),
        ("English (US)", "Version", "Version " + VERSION),
        ("English (US)", "PostScriptName", FAMILIE),
    ):
        font.appendSFNTName(sprache, art, text)

    # Identical vertical metrics everywhere, so the line height is exactly 1 em.
    font.os2_version = 4
    font.os2_winascent, font.os2_winascent_add = glyphs.ASCENT, False
    font.os2_windescent, font.os2_windescent_add = glyphs.DESCENT, False
    font.os2_typoascent, font.os2_typoascent_add = glyphs.ASCENT, False
    font.os2_typodescent, font.os2_typodescent_add = -glyphs.DESCENT, False
    font.os2_typolinegap = 0
    font.hhea_ascent, font.hhea_ascent_add = glyphs.ASCENT, False
    font.hhea_descent, font.hhea_descent_add = -glyphs.DESCENT, False
    font.hhea_linegap = 0
    font.os2_use_typo_metrics = True

    notdef = font.createChar(-1, ".notdef")
    notdef.width = 500

    for code, (name, breite, teile, union) in sorted(glyphs.glyphen().items()):
        g = font.createChar(PRIVAT + code, "k%03d_%s" % (code, name))
        zeichne(g, teile, union)
        g.width = round(breite)
    for uni, (name, breite, teile) in glyphs.ASCII.items():
        g = font.createChar(uni, name)
        zeichne(g, teile, False)
        g.width = round(breite)

    font.generate(ausgabe, flags=("no-FFTM-table", "omit-instructions"))
    font.close()
    name_nach_vorn(ausgabe, zeit)
    pruefe(ausgabe, zeit)


def _pruefsumme(daten):
    daten = daten + b"\0" * (-len(daten) % 4)
    return sum(struct.unpack(">%dI" % (len(daten) // 4), daten)) & 0xFFFFFFFF


def name_nach_vorn(pfad, zeit):
    """Rewrites the file with the small tables (name among them) before glyf.

    The font check reads only the first 64000 bytes for the version text. The
    head table gets zeit (seconds since 1970) as its created and modified
    dates; its table checksum and the file's checksum adjustment are computed
    anew."""
    with open(pfad, "rb") as f:
        daten = f.read()
    version, anzahl = struct.unpack(">IH", daten[:6])
    tabellen = {}
    for i in range(anzahl):
        tag, summe, start, laenge = struct.unpack(">4sIII", daten[12 + 16 * i : 28 + 16 * i])
        tabellen[tag] = (summe, daten[start : start + laenge])
    vorn = [b"head", b"hhea", b"maxp", b"OS/2", b"name", b"cmap", b"post"]
    folge = [t for t in vorn if t in tabellen] + sorted(t for t in tabellen if t not in vorn and t != b"glyf")
    folge += [b"glyf"] if b"glyf" in tabellen else []
    kopf_laenge = 12 + 16 * anzahl
    versatz = kopf_laenge
    eintraege = {}
    inhalt = b""
    for tag in folge:
        summe, tabelle = tabellen[tag]
        if tag == b"head":
            # checkSumAdjustment 0 (set below), created and modified := zeit
            datum = struct.pack(">qq", zeit + SEIT_1904, zeit + SEIT_1904)
            tabelle = tabelle[:8] + b"\0\0\0\0" + tabelle[12:20] + datum + tabelle[36:]
            summe = _pruefsumme(tabelle)
        eintraege[tag] = (summe, versatz, len(tabelle))
        gepolstert = tabelle + b"\0" * (-len(tabelle) % 4)
        inhalt += gepolstert
        versatz += len(gepolstert)
    verzeichnis = daten[:12]
    for tag in sorted(tabellen):
        summe, start, laenge = eintraege[tag]
        verzeichnis += struct.pack(">4sIII", tag, summe, start, laenge)
    neu = bytearray(verzeichnis + inhalt)
    anpassung = (0xB1B0AFBA - _pruefsumme(bytes(neu))) & 0xFFFFFFFF
    head_start = eintraege[b"head"][1]
    neu[head_start + 8 : head_start + 12] = struct.pack(">I", anpassung)
    with open(pfad, "wb") as f:
        f.write(neu)


def pruefe(pfad, zeit):
    """The kept-characters rule of the font check must find "Version4.0"; the
    head table must carry zeit as its created and modified dates."""
    with open(pfad, "rb") as f:
        anfang = f.read(64000)
    anzahl = struct.unpack(">H", anfang[4:6])[0]
    for i in range(anzahl):
        tag, _, start, _ = struct.unpack(">4sIII", anfang[12 + 16 * i : 28 + 16 * i])
        if tag == b"head" and struct.unpack(">qq", anfang[start + 20 : start + 36]) != (zeit + SEIT_1904,) * 2:
            sys.exit("build_font.py: the head table of %s does not carry the time %d" % (pfad, zeit))
    behalten = bytes(b for b in anfang if chr(b) in "Version0123456789.")
    stelle = behalten.find(b"Version")
    if stelle < 0 or behalten[stelle : stelle + 10] != b"Version" + VERSION.encode():
        sys.exit("build_font.py: no 'Version %s' in the first 64000 bytes of %s" % (VERSION, pfad))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: build_font.py OUTPUT.ttf")
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[1])), exist_ok=True)
    baue(sys.argv[1])
