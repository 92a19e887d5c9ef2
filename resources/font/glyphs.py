"""Outlines of the Korvalin_v4 notation font, as contours in font units.

Plain Python (no FontForge here), so the design can be read, tested and
rendered without the build. The geometry these outlines follow is written
down at the top of build_font.py; the constants below are its numbers.

Coordinates: font units, x to the right from the glyph origin, y up from the
baseline. A contour is a list of drawing steps: ("M", p) once at the start,
then ("L", p) lines and ("C", c1, c2, p) cubic curves; contours close
themselves. Filled parts are drawn counter-clockwise, holes clockwise; the
build corrects the direction for TrueType anyway.
"""

import math

# ---------------------------------------------------------------- metrics
EM = 1000
ASCENT = 800
DESCENT = 200
TH = EM  # TextHeight("P") = ascent + descent = 1 em = 18 mm on the page
MM = TH / 18.0  # font units per page millimetre
GLYPH_ABSTAND = TH / 2.625  # strings are printed this far above the staff line
LINIE = ASCENT - GLYPH_ABSTAND  # staff line, in font units above the baseline
ZEILE = TH / 7.3  # zeilenEinheit
BALKEN = TH / 2.5  # balkenLage: beams end this far below the staff line
BALKEN4 = TH / 1.605  # balkenLage4 (instruments with 4 pitches)


def y_mm(d):
    """Font y of a point d millimetres below the staff line (negative: above)."""
    return LINIE - d * MM


# ------------------------------------------------------------ note geometry
KOPF_HOEHE = 0.9  # head height, mm (kopfhöhe, kopfhöhe1)
KOPF_ABSTAND = 0.5  # gap between staff line and head, mm (kopfabstand)
Z_MM = 18.0 / 7.3  # zeilenEinheit in mm


def kopf_mitte(s):
    """Head centre of pitch position s, mm below the staff line."""
    c = KOPF_ABSTAND + KOPF_HOEHE / 2  # 0.95 mm
    return {-2: -c - Z_MM, -1: -c, 1: c, 2: c + Z_MM}[s]


KOPF_B = 64  # width of a half or filled head (= kopfBreite, spacers 172+173)
GANZ_B = 82  # width of a whole-note head (spacers 174+175)
KOPF_H = KOPF_HOEHE * MM  # 50 units
KOPF_NEIGUNG = 20.0  # tilt of the oval heads, degrees
HALS_B = 8  # stem width; stems stand at x 0..8, the head's left edge
PUNKT_D = 0.36 * MM  # dot diameter
PUNKT_SCHRITT = 0.5 * MM + PUNKT_D  # spacer 170: gap of 0.5 mm (punktabstand) plus a dot
LEER_B = 0.5 * MM  # the space that ends a note string


# ------------------------------------------------------------- primitives
def _affine(p, m):
    x, y = p
    return (m[0] * x + m[1] * y + m[4], m[2] * x + m[3] * y + m[5])


def transform(contour, m):
    """Applies the affine map m = (a, b, c, d, e, f): x' = ax + by + e, y' = cx + dy + f."""
    out = []
    for step in contour:
        out.append((step[0],) + tuple(_affine(p, m) for p in step[1:]))
    return out


def shift(contours, dx, dy):
    return [transform(c, (1, 0, 0, 1, dx, dy)) for c in contours]


def reverse(contour):
    """The same contour traced the other way round."""
    start = contour[0][1]
    prev = start
    segs = []
    for step in contour[1:]:
        segs.append((prev, step))
        prev = step[-1]
    if prev != start:
        segs.append((prev, ("L", start)))
    out = [("M", start)]
    for p0, step in reversed(segs):
        if step[0] == "L":
            out.append(("L", p0))
        else:
            out.append(("C", step[2], step[1], p0))
    # drop a closing line that ends where the contour started
    if len(out) > 1 and out[-1][0] == "L" and out[-1][1] == start:
        out.pop()
    return out


def polygon(points):
    return [("M", points[0])] + [("L", p) for p in points[1:]]


def rect(x0, y0, x1, y1):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


K = 0.5522847498  # cubic approximation of a quarter circle


def ellipse(cx, cy, a, b, theta=0.0):
    """Ellipse with semi-axes a (along theta degrees) and b, counter-clockwise."""
    t = math.radians(theta)
    m = (math.cos(t), -math.sin(t), math.sin(t), math.cos(t), cx, cy)
    pts = [
        ("M", (a, 0)),
        ("C", (a, K * b), (K * a, b), (0, b)),
        ("C", (-K * a, b), (-a, K * b), (-a, 0)),
        ("C", (-a, -K * b), (-K * a, -b), (0, -b)),
        ("C", (K * a, -b), (a, -K * b), (a, 0)),
    ]
    return transform(pts, m)


def ellipse_in_box(cx, cy, half_w, half_h, theta):
    """Tilted ellipse whose bounding box is 2 half_w by 2 half_h."""
    t = math.radians(theta)
    c2, s2 = math.cos(t) ** 2, math.sin(t) ** 2
    diff = (half_w**2 - half_h**2) / (c2 - s2)
    summe = half_w**2 + half_h**2
    a = math.sqrt((summe + diff) / 2)
    b = math.sqrt((summe - diff) / 2)
    return ellipse(cx, cy, a, b, theta), a, b


def links_tiefe(breite, hoehe, theta=None):
    """How far below its centre a tilted head has its leftmost point; stems
    start there, so their corner meets the outline instead of poking out."""
    theta = KOPF_NEIGUNG if theta is None else theta
    _, a, b = ellipse_in_box(0, 0, breite / 2, hoehe / 2, theta)
    t = math.radians(theta)
    return (a * a - b * b) * math.sin(t) * math.cos(t) / (breite / 2)


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def _bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return (
        u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0],
        u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1],
    )


def mittellinie(start, segmente, n=24):
    """Samples a centre line: start point, then ("L", p) or ("C", c1, c2, p) steps.

    Returns the points with their running parameter 0..1 along the steps, so a
    width can be given per point."""
    pts = [start]
    for seg in segmente:
        p0 = pts[-1]
        if seg[0] == "L":
            for i in range(1, 5):
                t = i / 4
                pts.append((p0[0] + (seg[1][0] - p0[0]) * t, p0[1] + (seg[1][1] - p0[1]) * t))
        else:
            for i in range(1, n + 1):
                pts.append(_bezier(p0, seg[1], seg[2], seg[3], i / n))
    return pts


def strich(points, breite):
    """Outline of a stroke along points; breite(i, n) gives the width at point i.

    Corners use miter joins (limited), ends are cut square to the line."""
    n = len(points)
    links, rechts = [], []
    for i in range(n):
        if i == 0:
            d0 = d1 = (points[1][0] - points[0][0], points[1][1] - points[0][1])
        elif i == n - 1:
            d0 = d1 = (points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1])
        else:
            d0 = (points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1])
            d1 = (points[i + 1][0] - points[i][0], points[i + 1][1] - points[i][1])
        l0 = math.hypot(*d0) or 1
        l1 = math.hypot(*d1) or 1
        n0 = (-d0[1] / l0, d0[0] / l0)
        n1 = (-d1[1] / l1, d1[0] / l1)
        nx, ny = n0[0] + n1[0], n0[1] + n1[1]
        ln = math.hypot(nx, ny) or 1
        nx, ny = nx / ln, ny / ln
        cos_half = max(nx * n0[0] + ny * n0[1], 0.35)  # miter limit
        w = breite(i, n) / 2 / cos_half
        links.append((points[i][0] + nx * w, points[i][1] + ny * w))
        rechts.append((points[i][0] - nx * w, points[i][1] - ny * w))
    return polygon(links + rechts[::-1])


def kapsel(p0, p1, w):
    """Straight stroke of width w with round ends."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    length = math.hypot(dx, dy)
    t = math.atan2(dy, dx)
    r = w / 2
    m = (math.cos(t), -math.sin(t), math.sin(t), math.cos(t), p0[0], p0[1])
    c = [
        ("M", (0, -r)),
        ("L", (length, -r)),
        ("C", (length + K * r, -r), (length + r, -K * r), (length + r, 0)),
        ("C", (length + r, K * r), (length + K * r, r), (length, r)),
        ("L", (0, r)),
        ("C", (-K * r, r), (-r, K * r), (-r, 0)),
        ("C", (-r, -K * r), (-K * r, -r), (0, -r)),
    ]
    return transform(c, m)


def keil(p0, p1, w0, w1):
    """Straight stroke from p0 (width w0) to p1 (width w1), ends cut square."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    return polygon(
        [
            (p0[0] + nx * w0 / 2, p0[1] + ny * w0 / 2),
            (p0[0] - nx * w0 / 2, p0[1] - ny * w0 / 2),
            (p1[0] - nx * w1 / 2, p1[1] - ny * w1 / 2),
            (p1[0] + nx * w1 / 2, p1[1] + ny * w1 / 2),
        ]
    )


# ------------------------------------------------------------------ heads
def kopf_gefuellt(cx, cy, breite=KOPF_B, hoehe=KOPF_H):
    c, _, _ = ellipse_in_box(cx, cy, breite / 2, hoehe / 2, KOPF_NEIGUNG)
    return [c]


def kopf_halb(cx, cy):
    aussen, a, b = ellipse_in_box(cx, cy, KOPF_B / 2, KOPF_H / 2, KOPF_NEIGUNG)
    innen = ellipse(cx, cy, a * 0.80, b * 0.46, KOPF_NEIGUNG + 14)
    return [aussen, reverse(innen)]


def kopf_ganz(cx, cy):
    """Whole head: a level oval with a wide hole, tilted like a broad pen's stroke, so that the
    sides are heavy and the top and bottom thin; 0.46 of the width and 0.71 of the height
    stay open, enough to read as a hole at 100 %."""
    aussen = ellipse(cx, cy, GANZ_B / 2, KOPF_H / 2, 0)
    innen = ellipse(cx, cy, 21, 15.5, -38)
    return [aussen, reverse(innen)]


KOPF_STRICH = 8  # wall of the open head kinds, stroke of their crosses and slashes
KREUZ_B = 54  # width of the cross (kind 1)
VIERECK_B = 50  # the squares (kinds 2..4)
RAUTE_D = 52  # both diagonals of the squares turned by 45 degrees (kinds 8, 9)
DREIECK_B = 64  # the triangles' base (kinds 5, 6)
KREIS_B = 56  # the circle with a slash (kind 7), 50 tall like every head
RUND_B = 58  # the alternative heads of kopf_art -1


def _kreuz(x0, y0, x1, y1, s):
    """Two diagonal strokes of width s with round ends, filling the box x0..x1 by y0..y1."""
    r = s / 2
    return [kapsel((x0 + r, y0 + r), (x1 - r, y1 - r), s), kapsel((x0 + r, y1 - r), (x1 - r, y0 + r), s)]


def kopf_rund(cy, offen):
    """The alternative heads (kopf_art -1): an upright round head, filled (146..149) or open
    with a round hole (150..153); left edge on the stem."""
    h = KOPF_H / 2
    cx = RUND_B / 2
    teile = [ellipse(cx, cy, cx, h)]
    if offen:
        teile.append(reverse(ellipse(cx, cy, cx - 9, h - 7)))
    return teile


def kopf_form(a, cy):
    """The nine named head kinds (kopf_art 1..9), each a head's height tall (50 units;
    the squares turned by 45 degrees 56), its left edge at the stem. The stem (x 0..8) reaches
    up to 5 units below the head's centre, so the shapes are placed to meet it there: the
    triangle pointing up reaches left of the stem, so that the stem enters through its base;
    the squares turned by 45 degrees sit 5 units low, their left corner on the stem's top; the
    triangle pointing down carries the stem on up to its upper left corner; the cross takes
    the stem at its lower left arm, which leaves the stem's top end beside the arm."""
    h = KOPF_H / 2
    t = KOPF_STRICH
    unten, oben = cy - h, cy + h
    if a == 1:  # Kreuz
        return _kreuz(0, unten, KREUZ_B, oben, t)
    if a in (2, 3, 4):  # Viereck leer, voll, Viereck und Kreuz
        b = VIERECK_B
        teile = [rect(0, unten, b, oben)]
        if a == 3:
            return teile
        teile.append(reverse(rect(t, unten + t, b - t, oben - t)))
        if a == 4:
            teile += _kreuz(t / 2, unten + t / 2, b - t / 2, oben - t / 2, t * 0.8)
        return teile
    if a == 5:  # Dreieck, Spitze oben
        x0 = -13  # the slanted side passes over the stem's top, the stem enters through the base
        return [polygon([(x0, unten), (x0 + DREIECK_B, unten), (x0 + DREIECK_B / 2, oben)])]
    if a == 6:  # Dreieck, Spitze unten
        return [polygon([(0, oben), (DREIECK_B / 2, unten), (DREIECK_B, oben)]), rect(0, cy - 6, HALS_B, oben)]
    if a == 7:  # Kreis mit schräger Linie: an open circle crossed from lower left to upper right
        r = KREIS_B / 2
        ring = [ellipse(r, cy, r, h), reverse(ellipse(r, cy, r - t, h - t * 0.85))]
        w = math.radians(45)
        ax, ay = (r - t / 2) * math.cos(w), (h - t / 2) * math.sin(w)
        return ring + [kapsel((r - ax, cy - ay), (r + ax, cy + ay), t * 0.9)]
    if a in (8, 9):  # Viereck 45 Grad, leer und voll
        d = RAUTE_D / 2
        m = cy - 5  # the left corner sits on the stem's top
        teile = [polygon([(0, m), (d, m - d), (2 * d, m), (d, m + d)])]
        if a == 8:
            i = t * math.sqrt(2)
            teile.append(reverse(polygon([(i, m), (d, m - d + i), (2 * d - i, m), (d, m + d - i)])))
        return teile
    raise ValueError(a)


# ------------------------------------------------------ stems and flags
def hals(s, ende):
    """Stem of the head at position s down to font y ende, at the head's left edge."""
    oben = y_mm(kopf_mitte(s)) - round(links_tiefe(KOPF_B, KOPF_H))
    return [rect(0, ende, HALS_B, oben)]


def eine_fahne(x, y, f=1.0):
    """One flag of a stem-down note, rooted at the stem end (x, y), curving up;
    f shortens it (several flags on one stem)."""
    c = [
        ("M", (-1, 0)),
        ("C", (14, 2), (34, 18), (48, 40)),
        ("C", (62, 62), (68, 92), (63, 118)),
        ("C", (59, 138), (50, 152), (40, 165)),
        ("C", (46, 148), (50, 132), (49, 116)),
        ("C", (47, 96), (38, 80), (24, 68)),
        ("C", (14, 60), (6, 50), (-1, 44)),
    ]
    return [transform(c, (1, 0, 0, f, x, y))]


FAHNEN_SCHRITT = 1.2 * MM


def fahnen(anzahl, ende):
    f = {1: 1.0, 2: 0.86, 3: 0.76}[anzahl]
    teile = []
    for k in range(anzahl):
        teile += eine_fahne(HALS_B, ende + k * FAHNEN_SCHRITT, f)
    return teile


# ---------------------------------------------------------- ornaments
def schlepp_strich(cx, unten, hoehe, breite=11.0):
    """One oblique stroke rising to the right, bottom at font y unten."""
    dx = hoehe * 0.38
    return kapsel((cx - dx / 2, unten + breite / 2), (cx + dx / 2, unten + hoehe - breite / 2), breite)


def schlepp(s):
    oben_kopf = y_mm(kopf_mitte(s)) + KOPF_H / 2
    return [schlepp_strich(0, oben_kopf + 0.25 * MM, 1.1 * MM)]


def double(s, kompakt):
    oben_kopf = y_mm(kopf_mitte(s)) + KOPF_H / 2
    h = (1.5 if kompakt else 1.9) * MM
    a = 0.24 * MM
    return [schlepp_strich(-a, oben_kopf + 0.25 * MM, h), schlepp_strich(a, oben_kopf + 0.25 * MM, h)]


def ruf(s, achtel):
    """Stroke through the stem; for an eighth nearer the head, clear of the flag."""
    mitte = y_mm(kopf_mitte(s) + (2.3 if achtel else 3.2))
    dx, dy = 0.62 * MM, 0.26 * MM
    cx = HALS_B / 2
    return [keil((cx - dx, mitte - dy), (cx + dx, mitte + dy), 17, 17)]


def punkt(s):
    return [circle(-PUNKT_D / 2, y_mm(kopf_mitte(s)), PUNKT_D / 2)]


# ---------------------------------------------------------- grace notes
V_KOPF_H = 0.75 * MM
V_KOPF_B = 48
V_HALS_B = 6
V_ABSTAND = 70  # x of the second grace note
V_OBEN = -0.57  # head centres, mm below the line: "r" above it, "l" below
V_UNTEN = 0.63
V_BALKEN_UNTEN = 3.28  # beam bottom, mm below the line
V_BALKEN_H = 0.24 * MM
V_BALKEN_LUECKE = 0.18 * MM
VORSCHLAG_B = V_ABSTAND + V_KOPF_B + 12


def vorschlag(art):
    """Pair of 32nd grace notes: 1 r r, 2 r l, 3 l r, 4 l l, 5 r r and 6 l l with Schlepp."""
    seiten = {1: "rr", 2: "rl", 3: "lr", 4: "ll", 5: "rr", 6: "ll"}[art]
    unten = y_mm(V_BALKEN_UNTEN)
    teile = []
    for i, seite in enumerate(seiten):
        x = i * V_ABSTAND
        cy = y_mm(V_OBEN if seite == "r" else V_UNTEN)
        teile += kopf_gefuellt(x + V_KOPF_B / 2, cy, V_KOPF_B, V_KOPF_H)
        teile.append(rect(x, unten, x + V_HALS_B, cy - links_tiefe(V_KOPF_B, V_KOPF_H)))
    for k in range(3):
        y0 = unten + k * (V_BALKEN_H + V_BALKEN_LUECKE)
        teile.append(rect(0, y0, V_ABSTAND + V_HALS_B, y0 + V_BALKEN_H))
    if art in (5, 6):
        teile.append(kapsel((4, y_mm(2.05)), (V_ABSTAND + 30, y_mm(1.17)), 7))
    return teile


# ---------------------------------------------------------------- rests
def pause_viertel():
    """Quarter rest, 3.4 mm tall, centred on the staff line: a band zigzagging
    down (thin down-right strokes, a thick down-left one) into a hook."""
    x0, unten = 4, y_mm(1.82)
    strecken = [
        ("L", (54, 138)),
        ("C", (46, 124), (28, 112), (20, 98)),
        ("L", (54, 56)),
        ("C", (30, 66), (2, 52), (12, 28)),
        ("C", (18, 14), (34, 8), (52, 6)),
    ]
    pts = mittellinie((16, 188), strecken, n=16)
    # index ranges of the strokes in pts: 4 per line, 16 per curve
    grenzen = [0, 4, 20, 24, 40, 56]

    def breite(i, n):
        if i <= grenzen[1]:
            return 6 + 9 * i / grenzen[1]
        if i <= grenzen[2]:
            t = (i - grenzen[1]) / (grenzen[2] - grenzen[1])
            return 14 + 22 * math.sin(math.pi * t)
        if i <= grenzen[3]:
            return 14
        t = (i - grenzen[3]) / (grenzen[5] - grenzen[3])
        return 14 + 12 * math.sin(math.pi * min(t * 1.5, 1.0)) - 5 * t

    pts = [(x * 1.18, y) for x, y in pts]
    return shift([strich(pts, breite)], x0, unten)


def band(p0, c1, c2, p3, w0, w1):
    """A stroke along the cubic p0 c1 c2 p3, w0 wide at p0 and w1 at p3, its ends cut square:
    two smooth edges offset from the curve, so that a thin stroke stays free of steps."""

    def normale(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        laenge = math.hypot(dx, dy)
        return (-dy / laenge, dx / laenge)

    n0, n3 = normale(p0, c1), normale(c2, p3)

    def kante(seite):
        return [
            (p[0] + seite * n[0] * w / 2, p[1] + seite * n[1] * w / 2)
            for p, n, w in ((p0, n0, w0), (c1, n0, w0), (c2, n3, w1), (p3, n3, w1))
        ]

    a, b = kante(1), kante(-1)
    return [("M", a[0]), ("C", a[1], a[2], a[3]), ("L", b[3]), ("C", b[2], b[1], b[0])]


HAKEN_R = 13.5  # the round head of a rest's hook (0.49 mm across)
HAKEN_ABSTAND = 50  # from hook to hook, one head height


def _haken(x, y):
    """One hook of a short rest: a round head left of the stem and a thin arm that leaves it
    along its bottom and rises to the stem at (x, y)."""
    bx, by = x - 38, y - 14
    unten = by - HAKEN_R + 5  # the arm's lower edge leaves the head level, along its bottom
    arm = band((bx, unten), (bx + 14, unten), (x - 12, y - 16), (x + 2, y + 1), 10, 7)
    return [circle(bx, by, HAKEN_R), arm]


def pause_kurz(haken, unten_mm):
    """Eighth, sixteenth, thirty-second rest: a slanted stem with one hook per flag, the hooks
    one head height apart, the stem reaching below the lowest hook."""
    oben = y_mm(-1.15) - 4
    unten = y_mm(unten_mm)
    neigung = 0.30
    x_oben = 70 + 12 * (haken - 1)
    teile = [keil((x_oben - (oben - unten) * neigung, unten), (x_oben + 1, oben + 4), 10, 9)]
    for k in range(haken):
        teile += _haken(x_oben - k * HAKEN_ABSTAND * neigung, oben - k * HAKEN_ABSTAND)
    return teile


# -------------------------------------------------------------- fermata
def fermate():
    """Arc with a dot, designed for printing at half size over a note: as
    printed 2.2 mm wide and 1.2 mm tall, centred over the head."""
    cx = (KOPF_B / 2 + 0.2 * MM) * 2  # the head centre, as the glyph is halved
    yb, oben = 446, 575  # ends of the arc, top of the arc
    w, h = 122, oben - yb
    dick, ende = 36, 12  # thickness at the top and at the ends
    wi, hi = w - ende, h - dick
    bogen = [
        ("M", (cx - w, yb)),
        ("C", (cx - w, yb + K * h), (cx - K * w, yb + h), (cx, yb + h)),
        ("C", (cx + K * w, yb + h), (cx + w, yb + K * h), (cx + w, yb)),
        ("L", (cx + wi, yb)),
        ("C", (cx + wi, yb + K * hi), (cx + K * wi, yb + hi), (cx, yb + hi)),
        ("C", (cx - K * wi, yb + hi), (cx - wi, yb + K * hi), (cx - wi, yb)),
    ]
    return [bogen, circle(cx, yb + 20, 21)]


# --------------------------------------------------------------- accent
def akzent():
    """Accent ">" centred on the head when printed 0.4 mm right of the note."""
    cx = KOPF_B / 2 - 0.4 * MM
    cy = LINIE + 0.12 * MM
    w, h, d = 36, 24, 9
    links = cx - w
    return [
        keil((links, cy + h), (cx + w, cy), d, d * 1.25),
        keil((links, cy - h), (cx + w, cy), d, d * 1.25),
    ]


# ------------------------------------------------------------------- "P"
def buchstabe_p():
    st = 80
    aussen = [
        ("M", (60, 0)),
        ("L", (60 + st, 0)),
        ("L", (60 + st, 270)),
        ("L", (330, 270)),
        ("C", (470, 270), (560, 350), (560, 485)),
        ("C", (560, 620), (470, 700), (330, 700)),
        ("L", (60, 700)),
    ]
    innen = [
        ("M", (60 + st, 345)),
        ("L", (320, 345)),
        ("C", (420, 345), (475, 395), (475, 485)),
        ("C", (475, 575), (420, 625), (320, 625)),
        ("L", (60 + st, 625)),
    ]
    return [aussen, reverse(innen)]


# ------------------------------------------------------------ the table
POSITIONEN = (-2, -1, 1, 2)
LOCH = "loch"
# Head kinds whose parts overlap: the cross's strokes, the triangle with its stem piece, and the
# cross or slash over an open shape.
KOPF_VEREINIGT = {1: True, 4: LOCH, 6: True, 7: LOCH}


def glyphen():
    """All glyphs: {code: (name, advance width, contours, union)}.

    union: False, or True when the contours are solid parts that overlap and are
    merged by the build, or LOCH when they overlap and holes run clockwise."""
    g = {}

    def add(code, name, width, teile, union=False):
        assert code not in g, code
        g[code] = (name, width, teile, union)

    add(0, "leer", 0, [])
    add(32, "abstand", LEER_B, [])
    for i, s in enumerate(POSITIONEN):
        cy = y_mm(kopf_mitte(s))
        add(65 + i, "kopf_viertel_%d" % i, 0, kopf_gefuellt(KOPF_B / 2, cy))
        add(69 + i, "kopf_halbe_%d" % i, 0, kopf_halb(KOPF_B / 2, cy))
        add(73 + i, "kopf_ganze_%d" % i, 0, kopf_ganz(GANZ_B / 2, cy))
        add(146 + i, "kopf_rund_%d" % i, 0, kopf_rund(cy, offen=False))
        add(150 + i, "kopf_rund_offen_%d" % i, 0, kopf_rund(cy, offen=True))
        for a in range(1, 10):
            add(211 + 4 * a + i, "kopf_art%d_%d" % (a, i), 0, kopf_form(a, cy), KOPF_VEREINIGT.get(a, False))
        add((77, 78, 79, 80)[i], "schlepp_%d" % i, 0, schlepp(s))
        add((88, 89, 90, 91)[i], "hals4_%d" % i, 0, hals(s, y_mm(BALKEN4 / MM)))
        add((119, 120, 122, 123)[i], "double_%d" % i, 0, double(s, kompakt=True), True)
        add((177, 179, 181, 197)[i], "ruf_%d" % i, 0, ruf(s, achtel=False))
        add((176, 178, 180, 182)[i], "ruf_achtel_%d" % i, 0, ruf(s, achtel=True))
        add((196, 159, 160, 161)[i], "punkt_%d" % i, 0, punkt(s))
    add(121, "double_frei", 0, double(-1, kompakt=False), True)
    add(83, "hals_oben", 0, hals(-1, y_mm(BALKEN / MM)))
    add(84, "hals_unten", 0, hals(1, y_mm(BALKEN / MM)))
    for k in (1, 2, 3):
        add(84 + k, "fahne%d" % k, 0, fahnen(k, y_mm(BALKEN / MM)), True)
        add(91 + k, "fahne4_%d" % k, 0, fahnen(k, y_mm(BALKEN4 / MM)), True)
    add(96, "akzent", round(KOPF_B / 2 - 0.4 * MM + 36 + 4), akzent(), True)
    add(170, "punkt_abstand", PUNKT_SCHRITT, [])
    add(172, "kopf_abstand1", KOPF_B / 2, [])
    add(173, "kopf_abstand2", KOPF_B / 2, [])
    add(174, "ganz_abstand1", GANZ_B / 2, [])
    add(175, "ganz_abstand2", GANZ_B / 2, [])
    for art in range(1, 7):
        add(161 + art, "vorschlag%d" % art, VORSCHLAG_B, vorschlag(art), True)
    add(184, "pause_viertel", 92, pause_viertel(), True)
    add(185, "pause_achtel", 84, pause_kurz(1, 1.62), True)
    add(186, "pause_sechzehntel", 92, pause_kurz(2, 1.66), True)
    add(187, "pause_zweiunddreissigstel", 100, pause_kurz(3, 1.9), True)
    add(188, "fermate", 170, fermate(), False)
    return g


ASCII = {0x50: ("P", 620, buchstabe_p()), 0x20: ("space", LEER_B, [])}
