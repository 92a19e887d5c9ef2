#!/usr/bin/env python3
"""Writes the small example compositions of the manual as .kvl files (format 2.6).

Each example shows one element of the notation on a small page, so that the picture that
`korvalin --export` makes of it shows just that element. Usage:
    beispiele.py OUTDIR NAME...
writes OUTDIR/NAME.kvl for each NAME; a name without an example (or an example that is not
asked for) is an error, so the build's list and this file cannot drift apart.
"""

import os
import sys

R, L = -1, 1  # right and left hand

# Defaults of a note, in the order of the file's note records "N", 1 to 29.
NOTENFELDER = [
    ("Art", 0), ("auftakt", False), ("betont", 0), ("crescArt", 0), ("crescBeginn", False),
    ("crescEnde", False), ("Dynamik", ""), ("fermate", False), ("vorschlaege", 0), ("nenner", 4),
    ("nenner_klein", 0), ("gebunden", False), ("pause", 0), ("punkte", 0), ("punkte_klein", 0),
    ("rollen", 0), ("schlepp_klein", 0), ("seite", R), ("seite1", 0), ("seite_klein", 0),
    ("teilung", 0), ("teilung_n", 1), ("teilung_z", 1), ("verbunden", 0), ("vorigeLinie", False),
    ("dynamik_klein", ""), ("teilungBogen", False), ("verschoben", 0), ("kopf_art", 0),
]
NAMEN = {name for name, _ in NOTENFELDER}


def N(nenner=4, **felder):
    """A note of value 1/nenner; keyword arguments set the other fields."""
    unbekannt = set(felder) - NAMEN
    if unbekannt:
        raise SystemExit(f"beispiele.py: unknown note field {sorted(unbekannt)}")
    note = dict(NOTENFELDER)
    note["nenner"] = nenner
    note.update(felder)
    return note


def P(nenner=4, **felder):
    """A rest."""
    return N(nenner, pause=1, **felder)


def T(**felder):
    """A bar with its own attributes (ausgang, beginn, ende, taBool, zaehler, nenner,
    tempoBool, tempo, taAnzeigen, breiteBool, breite)."""
    takt = dict(ausgang=0, beginn=0, ende=0, taBool=False, nenner=0, zaehler=0, tempoBool=False,
                tempo=0, taAnzeigen=False, breiteBool=False, breite=0)
    takt.update(felder)
    return takt


def Linie(noten, takte=None, anzTakte=None, zaehler=2, nenner=4, taktBreite=24, rand=8, y=14,
          nummer="", tempo=120, taktartZeigen=True):
    takte = list(takte or [])
    anzahl = anzTakte or max(len(takte), 1)
    takte += [T() for _ in range(anzahl - len(takte))]
    if taktartZeigen:
        takte[0]["taAnzeigen"] = True
    return dict(noten=noten, takte=takte, zaehler=zaehler, nenner=nenner, taktBreite=taktBreite,
                rand=rand, y=y, nummer=nummer, tempo=tempo)


def Text(text, x, y, groesse=12, fett=False, kursiv=False):
    return dict(text=text, x=x, y=y, groesse=groesse, fett=fett, kursiv=kursiv)


def triole(werte, **felder):
    """Notes of one division group of three in the time of two."""
    noten = [N(w, teilung=3, teilung_z=3, teilung_n=2, **felder) for w in werte]
    noten[0].update(teilung=1, teilungBogen=True)
    noten[-1]["teilung"] = 2
    return noten


def beispiele():
    b = {}
    b["schlaege"] = ([Linie([N(4, seite=R), N(4, seite=L), N(4, Art=1, seite=R), N(4, Art=1, seite=L),
                             N(4, Art=2, seite=R), N(4, Art=2, seite=L)], anzTakte=3)], [])
    b["notenwerte"] = ([Linie([N(2), N(4), N(4, seite=L), N(8), N(8, seite=L), N(8), N(8, seite=L)]
                              + [N(16, seite=(R if i % 2 == 0 else L)) for i in range(8)]
                              + [N(32, seite=(R if i % 2 == 0 else L)) for i in range(16)],
                              takte=[T(), T(), T(), T(breiteBool=True, breite=34),
                                     T(breiteBool=True, breite=44)], taktBreite=22)], [])
    b["ganze"] = ([Linie([N(1)], zaehler=4, nenner=4, taktBreite=22)], [])
    b["punkte"] = ([Linie([N(4, punkte=1), N(8, seite=L), N(4, punkte=2, seite=L), N(16),
                           N(8, punkte=1), N(16, seite=L), N(4)], anzTakte=3, taktBreite=26)], [])
    b["pausen"] = ([Linie([N(4), P(4), N(8), P(8), P(4), P(2), N(16), N(16, seite=L), P(8), P(4)],
                          anzTakte=4, taktBreite=24)], [])
    b["betont"] = ([Linie([N(4, betont=1), N(4, seite=L), N(8, betont=1), N(8, seite=L),
                           N(8, betont=1, seite=L), N(8)], anzTakte=2, taktBreite=28)], [])
    b["dynamik"] = ([Linie([N(4, Dynamik="pp"), N(4, seite=L), N(4, Dynamik="p"), N(4, seite=L),
                            N(4, Dynamik="mf"), N(4, seite=L), N(4, Dynamik="f"), N(4, seite=L),
                            N(4, Dynamik="ff", betont=1), N(4, seite=L)],
                           anzTakte=5, taktBreite=24)], [])
    b["auftakt_fermate"] = ([Linie([N(8, auftakt=True, seite=L), N(4), N(4, seite=L), N(4, Art=1),
                                    N(4, fermate=True, Art=1, seite=L)], anzTakte=2, taktBreite=26,
                                   rand=16)], [])
    b["ruf"] = ([Linie([N(4, rollen=4), N(4, seite=L), N(4, rollen=6), N(4, seite=L),
                        N(4, rollen=8, seite=L), N(4), N(4, rollen=16), N(4, seite=L)],
                       anzTakte=4, taktBreite=28)], [])
    b["ruf_vornote"] = ([Linie([N(4, rollen=4, nenner_klein=8, seite_klein=L), N(4, seite=L),
                                N(4, rollen=10, nenner_klein=4, punkte_klein=1), N(4, seite=L),
                                N(4, rollen=6, nenner_klein=8, punkte_klein=1, schlepp_klein=1),
                                N(4, seite=L)], anzTakte=3, taktBreite=34, y=16, rand=20)], [])
    b["vorschlaege"] = ([Linie([N(4, vorschlaege=1), N(4, vorschlaege=2, seite=L),
                                N(4, vorschlaege=3), N(4, vorschlaege=4, seite=L),
                                N(4, vorschlaege=5), N(4, vorschlaege=6, seite=L),
                                N(4, vorschlaege=4, gebunden=True), N(4, seite=L)],
                               anzTakte=4, taktBreite=30, rand=16)], [])
    b["wiederholung"] = ([Linie([N(4), N(4, seite=L), N(8), N(8, seite=L), N(4),
                                 N(4, Art=1), N(4, seite=L), N(2, Art=1)],
                                takte=[T(beginn=1), T(), T(ausgang=1, ende=1), T(ausgang=2, ende=2)],
                                taktBreite=26, y=18)], [])
    b["taktart"] = ([Linie([N(4), N(4, seite=L), N(4), N(4, seite=L), N(4), N(8), N(8, seite=L),
                            N(4)],
                           takte=[T(), T(taBool=True, zaehler=3, nenner=4, taAnzeigen=True,
                                         breiteBool=True, breite=30), T()],
                           taktBreite=24)], [])
    b["teilung"] = ([Linie(triole([8, 8, 8]) + [N(4, seite=L)]
                           + triole([16, 16, 16], seite=L) + triole([16, 16, 16]) + [N(4, seite=L)],
                           anzTakte=2, taktBreite=32, y=16)], [])
    b["crescendo"] = ([Linie([N(8, crescArt=1, crescBeginn=True), N(8, seite=L), N(8), N(8, seite=L),
                              N(8), N(8, seite=L), N(4, crescEnde=True, betont=1),
                              N(8, crescArt=2, crescBeginn=True), N(8, seite=L), N(8),
                              N(8, seite=L, crescEnde=True)],
                             anzTakte=3, taktBreite=30)], [])
    b["kopfarten"] = ([Linie([N(4, kopf_art=k, seite=(R if k % 2 == 0 else L)) for k in range(10)],
                             anzTakte=5, taktBreite=24)], [])
    b["text"] = ([Linie([N(4), N(4, seite=L), N(8), N(8, seite=L), N(4)], anzTakte=2, y=24,
                        taktBreite=26, nummer="1")],
                 [Text("Tagwacht", 8, 3, groesse=14, fett=True), Text("Trommel 1", 44, 8, groesse=9,
                                                                       kursiv=True)])
    erste = [N(4, Dynamik="mf"), N(8, seite=L), N(8),
             N(4, rollen=4), N(4, seite=L), N(8, Art=1), N(8, seite=L), N(8), N(8, seite=L),
             N(4, betont=1), N(4, Art=1, seite=L)]
    zweite = [N(16), N(16, seite=L), N(16), N(16, seite=L), N(8, vorschlaege=4, gebunden=True),
              N(8, seite=L)] + triole([8, 8, 8]) + [N(4, Art=2), N(4, seite=L, crescArt=1, crescBeginn=True),
                                                    N(4, Art=1, seite=L), N(2, fermate=True, betont=1, Dynamik="f",
                                                                             crescEnde=True)]
    b["komposition"] = ([Linie(erste, takte=[T(beginn=1), T(), T(), T(ende=1)], rand=20, y=22,
                               nummer="1", taktBreite=30),
                         Linie(zweite, anzTakte=4, rand=20, y=46, nummer="2", taktBreite=30,
                               taktartZeigen=False)],
                        [Text("Kleiner Marsch", 20, 4, groesse=14, fett=True)])
    return b


def seitengrösse(linien, texte):
    breite = max(l["rand"] + sum(t["breite"] if t["breiteBool"] else l["taktBreite"] for t in l["takte"])
                 for l in linien) + 6
    höhe = max(l["y"] for l in linien) + 12
    return breite, höhe


def wert(v):
    if isinstance(v, bool):
        return "#TRUE#" if v else "#FALSE#"
    if isinstance(v, str):
        return '"' + v + '"'
    return str(v)


def kvl(linien, texte):
    breite, höhe = seitengrösse(linien, texte)
    z = ['"Korvalin, Version 2.6"', '"C","KVL","Gespeichert von"']
    r = lambda tag, nr, v: z.append(f'"{tag}",{nr},{wert(v)}')
    r("S", 1, breite)
    r("S", 2, höhe)
    for nr, v in enumerate([len(linien), len(texte), 0, 0, False], 1):
        r("A", nr, v)
    for i, l in enumerate(linien):
        z.append(f'"K",1,"------------- Zeile {i} ----------------"')
        for nr, v in enumerate([len(l["noten"]), l["nummer"], l["zaehler"], l["nenner"], len(l["takte"]),
                                l["taktBreite"], 0, l["rand"] / 2, l["rand"], l["y"], l["y"], l["tempo"],
                                0, 0, 0], 1):
            r("L", nr, v)
        for t in l["takte"]:
            for nr, feld in enumerate(["ausgang", "beginn", "ende", "taBool", "nenner", "zaehler",
                                       "tempoBool", "tempo", "taAnzeigen", "breiteBool", "breite"], 1):
                r("T", nr, t[feld])
        for n in l["noten"]:
            for nr, (feld, _) in enumerate(NOTENFELDER, 1):
                r("N", nr, n[feld])
    for t in texte:
        for nr, v in enumerate([t["fett"], t["kursiv"], "Arial", t["groesse"], 0, t["x"], t["text"], t["y"], 0], 1):
            r("O", nr, v)
    return "\r\n".join(z) + "\r\n"


def main():
    if len(sys.argv) < 2:
        raise SystemExit("usage: beispiele.py OUTDIR NAME...")
    ordner, gewünscht = sys.argv[1], sys.argv[2:]
    alle = beispiele()
    if set(gewünscht) != set(alle):
        raise SystemExit("beispiele.py: the build asks for %s, this file has %s"
                         % (sorted(gewünscht), sorted(alle)))
    os.makedirs(ordner, exist_ok=True)
    for name in gewünscht:
        inhalt = kvl(*alle[name])
        pfad = os.path.join(ordner, name + ".kvl")
        with open(pfad, "w", encoding="cp1252", newline="") as f:
            f.write(inhalt)


if __name__ == "__main__":
    main()
