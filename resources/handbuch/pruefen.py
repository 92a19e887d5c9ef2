#!/usr/bin/env python3
"""Checks the built manual: both languages have exactly the pages of seiten.txt and the index
page, every internal link and picture resolves (anchors included), and no macro is left over.

    pruefen.py HELP_DIR SEITEN.txt
"""

import os
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit


class Seite(HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.verweise = set(), []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        for name in ("href", "src"):
            if a.get(name) is not None:
                self.verweise.append((tag, a[name]))


def main():
    ordner, seiten_datei = sys.argv[1], sys.argv[2]
    with open(seiten_datei, encoding="utf-8") as f:
        seiten = [z.strip() for z in f if z.strip() and not z.startswith("#")]
    erwartet = {s + ".html" for s in seiten} | {"search.html"}
    fehler = []
    gelesen = {}
    for sprache in ("de", "fr"):
        d = os.path.join(ordner, sprache)
        vorhanden = {n for n in os.listdir(d) if n.endswith(".html")} if os.path.isdir(d) else set()
        for n in sorted(erwartet - vorhanden):
            fehler.append(f"{sprache}/{n} is missing")
        for n in sorted(vorhanden - erwartet):
            fehler.append(f"{sprache}/{n} is not a page of seiten.txt")
        for n in vorhanden:
            pfad = os.path.normpath(os.path.join(d, n))
            with open(pfad, encoding="utf-8") as f:
                text = f.read()
            if "{{" in text:
                fehler.append(f"{sprache}/{n}: a macro is left over")
            s = Seite()
            s.feed(text)
            gelesen[pfad] = s
    for pfad, s in gelesen.items():
        for tag, ziel in s.verweise:
            teile = urlsplit(ziel)
            if teile.scheme or teile.netloc:
                continue  # outside the manual
            datei = os.path.normpath(os.path.join(os.path.dirname(pfad), unquote(teile.path))) if teile.path else pfad
            name = os.path.relpath(pfad, ordner)
            if not os.path.isfile(datei):
                fehler.append(f"{name}: <{tag}> {ziel} does not exist")
                continue
            if tag == "img" and os.path.getsize(datei) == 0:
                fehler.append(f"{name}: the picture {ziel} is empty")
            if teile.fragment:
                ziel_seite = gelesen.get(datei)
                if ziel_seite is None or teile.fragment not in ziel_seite.ids:
                    fehler.append(f"{name}: the anchor {ziel} does not exist")
    for f in fehler:
        print(f)
    print(f"{len(gelesen)} pages checked, {len(fehler)} faults")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
