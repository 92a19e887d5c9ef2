#!/usr/bin/env python3
"""Builds the HTML manual from the Markdown pages in de/ and fr/.

    bauen.py QUELLE ZIEL TEXTE.tsv TASTEN_DE.html TASTEN_FR.html

QUELLE holds seiten.txt (the pages in their order), handbuch.css and one Markdown file per page
and language; ZIEL receives de/*.html, fr/*.html (with search.html, the alphabetical index) and
handbuch.css; the pictures are put into ZIEL/bilder by the build.

A page starts with "Titel:" and "Begriffe:" lines (index terms, "Term" or "Term #anchor",
separated by ";"). In the text:
    {{T 347}}          text 347 of the program's text table, as the menu shows it (a label
                       without its colon)
    {{M 346 347}}      a menu path, e.g. "Midi > Alles abspielen"
    {{B name Caption}} the picture bilder/name.png drawn by the program, with its caption
    {{TASTEN}}         the key reference made from the program's key tables
    {{INHALT}}         the list of pages
"""

import html
import os
import re
import sys

import markdown

SPRACHEN = {
    "de": dict(name="Deutsch", handbuch="Korvalin – Handbuch", inhalt="Inhalt",
               index="Stichwortverzeichnis", zurück="Zurück", weiter="Weiter", spalte=1,
               andere="fr", andere_name="Français"),
    "fr": dict(name="Français", handbuch="Korvalin – Manuel", inhalt="Sommaire",
               index="Index", zurück="Précédent", weiter="Suivant", spalte=2,
               andere="de", andere_name="Deutsch"),
}


def fehler(text):
    raise SystemExit("bauen.py: " + text)


def texte_lesen(pfad):
    texte = {}
    with open(pfad, encoding="utf-8") as f:
        for zeile in f:
            teile = zeile.rstrip("\n").split("\t")
            if len(teile) == 3:
                texte[int(teile[0])] = [t.replace("\\n", " ").replace("\\t", " ").replace("\\\\", "\\")
                                        for t in teile]
    return texte


def ohne_kürzel(text):
    """A menu caption as shown: "&" marks the access key, "&&" is an ampersand."""
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def seite_lesen(pfad):
    with open(pfad, encoding="utf-8") as f:
        inhalt = f.read()
    kopf, _, rumpf = inhalt.partition("\n\n")
    meta = {}
    for zeile in kopf.splitlines():
        schlüssel, trenner, wert = zeile.partition(":")
        if not trenner:
            fehler(f"{pfad}: the page must start with 'Titel:' and 'Begriffe:' lines")
        meta[schlüssel.strip()] = wert.strip()
    if "Titel" not in meta:
        fehler(f"{pfad}: no 'Titel:'")
    begriffe = []
    for b in meta.get("Begriffe", "").split(";"):
        b = b.strip()
        if not b:
            continue
        term, _, anker = b.partition(" #")
        begriffe.append((term.strip(), anker.strip()))
    return meta["Titel"], begriffe, rumpf


def ersetzen(rumpf, sprache, texte, tasten, inhalt, pfad, bilder):
    spalte = SPRACHEN[sprache]["spalte"]

    def text(nr):
        if nr not in texte:
            fehler(f"{pfad}: the text table has no text {nr}")
        t = ohne_kürzel(texte[nr][spalte])
        # A label's colon belongs to the dialog, not to the sentence that names the field.
        return t.rstrip(" :") if t.endswith(":") else t

    def makro(m):
        art, args = m.group(1), m.group(2).strip()
        if art == "T":
            return html.escape(text(int(args)), quote=False)
        if art == "M":
            teile = [html.escape(text(int(n)), quote=False) for n in args.split()]
            return '<span class="menu">' + " ▸ ".join(teile) + "</span>"
        if art == "B":
            name, _, titel = args.partition(" ")
            bilder.add(name)
            return ('<figure><img src="../bilder/%s.png" alt="%s"><figcaption>%s</figcaption></figure>'
                    % (name, html.escape(titel), html.escape(titel, quote=False)))
        if art == "TASTEN":
            return tasten
        if art == "INHALT":
            return inhalt
        fehler(f"{pfad}: unknown macro {m.group(0)}")

    return re.sub(r"\{\{(TASTEN|INHALT|[TMB])\b([^}]*)\}\}", makro, rumpf)


VORLAGE = """<!DOCTYPE html>
<html lang="{sprache}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{titel} – {handbuch}</title>
<link rel="stylesheet" href="../handbuch.css">
</head>
<body>
<nav class="seiten">
<p class="handbuch"><a href="index.html">{handbuch}</a></p>
{navigation}
<p class="sprache"><a href="{index_datei}">{index}</a><br><a href="../{andere}/{datei}" hreflang="{andere}">{andere_name}</a></p>
</nav>
<main>
<h1>{titel}</h1>
{rumpf}
<p class="blaettern">{blättern}</p>
</main>
</body>
</html>
"""


def navigation(seiten, titel, aktuell):
    zeilen = ["<ul>"]
    for s in seiten:
        klasse = ' class="aktuell"' if s == aktuell else ""
        zeilen.append(f'<li{klasse}><a href="{s}.html">{html.escape(titel[s])}</a></li>')
    zeilen.append("</ul>")
    return "\n".join(zeilen)


def schreiben(pfad, inhalt):
    with open(pfad, "w", encoding="utf-8", newline="\n") as f:
        f.write(inhalt)


def sortierschlüssel(term):
    tabelle = str.maketrans("äöüéèêàâçîôû", "aoueeeaaciou")
    return term.lower().translate(tabelle)


def main():
    if len(sys.argv) != 6:
        fehler("usage: bauen.py QUELLE ZIEL TEXTE.tsv TASTEN_DE.html TASTEN_FR.html")
    quelle, ziel, texte_pfad, tasten_de, tasten_fr = sys.argv[1:]
    texte = texte_lesen(texte_pfad)
    tasten = {}
    for sprache, pfad in (("de", tasten_de), ("fr", tasten_fr)):
        with open(pfad, encoding="utf-8") as f:
            tasten[sprache] = f.read()
    with open(os.path.join(quelle, "seiten.txt"), encoding="utf-8") as f:
        seiten = [z.strip() for z in f if z.strip() and not z.startswith("#")]
    if seiten[0] != "index":
        fehler("seiten.txt must start with the page 'index'")
    bilder_verfügbar = set()
    bilder_ordner = os.path.join(ziel, "bilder")
    if os.path.isdir(bilder_ordner):
        bilder_verfügbar = {d[:-4] for d in os.listdir(bilder_ordner) if d.endswith(".png")}

    os.makedirs(ziel, exist_ok=True)
    with open(os.path.join(quelle, "handbuch.css"), encoding="utf-8") as f:
        schreiben(os.path.join(ziel, "handbuch.css"), f.read())

    for sprache, s in SPRACHEN.items():
        ordner_ein = os.path.join(quelle, sprache)
        ordner_aus = os.path.join(ziel, sprache)
        os.makedirs(ordner_aus, exist_ok=True)
        # Pages dropped from seiten.txt must not linger in the build tree.
        for alt in os.listdir(ordner_aus):
            if alt.endswith(".html") and alt[:-5] not in seiten and alt != "search.html":
                os.remove(os.path.join(ordner_aus, alt))
        vorhanden = {d[:-3] for d in os.listdir(ordner_ein) if d.endswith(".md")}
        if vorhanden != set(seiten):
            fehler(f"{sprache}/ has the pages {sorted(vorhanden)}, seiten.txt lists {sorted(seiten)}")
        gelesen = {name: seite_lesen(os.path.join(ordner_ein, name + ".md")) for name in seiten}
        titel = {name: g[0] for name, g in gelesen.items()}
        inhalt = "<ul class=\"inhalt\">\n" + "\n".join(
            f'<li><a href="{n}.html">{html.escape(titel[n])}</a></li>' for n in seiten[1:]) + "\n</ul>\n"
        inhalt += f'<p><a href="search.html">{s["index"]}</a></p>\n'
        begriffe = []
        for i, name in enumerate(seiten):
            pfad = os.path.join(ordner_ein, name + ".md")
            t, terme, rumpf = gelesen[name]
            bilder = set()
            rumpf = ersetzen(rumpf, sprache, texte, tasten[sprache], inhalt, pfad, bilder)
            fehlend = bilder - bilder_verfügbar
            if fehlend:
                fehler(f"{pfad}: no picture {sorted(fehlend)}")
            rumpf_html = markdown.markdown(rumpf, extensions=["tables", "attr_list", "md_in_html"],
                                           output_format="html")
            for term, anker in terme:
                begriffe.append((term, f"{name}.html" + (f"#{anker}" if anker else ""), t))
            blättern = []
            if i > 0:
                blättern.append(f'<a href="{seiten[i - 1]}.html">← {s["zurück"]}: '
                                f'{html.escape(titel[seiten[i - 1]])}</a>')
            if i + 1 < len(seiten):
                blättern.append(f'<a href="{seiten[i + 1]}.html">{s["weiter"]}: '
                                f'{html.escape(titel[seiten[i + 1]])} →</a>')
            schreiben(os.path.join(ordner_aus, name + ".html"), VORLAGE.format(
                sprache=sprache, titel=html.escape(t), handbuch=s["handbuch"],
                navigation=navigation(seiten, titel, name), index=s["index"], index_datei="search.html",
                andere=s["andere"], andere_name=s["andere_name"], datei=name + ".html",
                rumpf=rumpf_html, blättern=" · ".join(blättern)))

        # The index page, which the help's search command opens.
        # Terms under their first letter; options, file endings and the like under "#".
        def gruppe(term):
            erster = sortierschlüssel(term)[:1].upper()
            return erster if "A" <= erster <= "Z" else "#"

        begriffe.sort(key=lambda b: (gruppe(b[0]) != "#", sortierschlüssel(b[0]).lstrip("-."), b[0]))
        gruppen = []
        for term, ziel_datei, seiten_titel in begriffe:
            g = gruppe(term)
            if not gruppen or gruppen[-1][0] != g:
                gruppen.append((g, []))
            gruppen[-1][1].append(f'<li><a href="{ziel_datei}">{html.escape(term)}</a> '
                                  f'<span class="wo">({html.escape(seiten_titel)})</span></li>')
        anker = lambda g: "b-zeichen" if g == "#" else f"b-{g}"
        zeilen = ['<p class="buchstaben">' + " ".join(f'<a href="#{anker(g)}">{g}</a>' for g, _ in gruppen)
                  + "</p>"]
        for g, einträge in gruppen:
            zeilen.append(f'<h2 id="{anker(g)}">{g}</h2>\n<ul class="stichwort">')
            zeilen.extend(einträge)
            zeilen.append("</ul>")
        schreiben(os.path.join(ordner_aus, "search.html"), VORLAGE.format(
            sprache=sprache, titel=s["index"], handbuch=s["handbuch"],
            navigation=navigation(seiten, titel, None), index=s["index"], index_datei="search.html",
            andere=s["andere"], andere_name=s["andere_name"], datei="search.html",
            rumpf="\n".join(zeilen), blättern=""))


if __name__ == "__main__":
    main()
