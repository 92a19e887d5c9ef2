#pragma once
// MusicXML export: the composition as a MusicXML 4.0 partwise score that other notation programs
// read, as plain text (".musicxml") or in its compressed container (".mxl").
//
// One percussion part per instrument used, in the order of the lines that first use it; every
// part has every bar, a bar of another instrument's line is a whole-bar rest. The strokes are
// unpitched notes placed by side: on a one-line staff for instruments of one or two pitches,
// on a five-line staff for the four-pitch one; each key gets a score instrument with the channel,
// program and key the sequencer plays. Each of our lines starts a new system; upbeat notes form
// an implicit bar of their own.
//
// Ornaments: a Schlepp is one grace note before the stroke, a Doublé two; the 32nd grace-note
// pairs and the small note before a Ruf are grace notes of their value, slurred to the stroke
// when they are bound. A Ruf after a small note is that many 32nd grace notes between the small
// note and the stroke, as it is played; a Ruf on its own, played as a roll through the note's
// value, is a single-note tremolo of three strokes with its count written above.

#include <cstdint>
#include <string>

#include "dokument/dokument.h"

namespace files {

// The score as MusicXML 4.0 text. Lays out every line first, as playback does. `titel` is the
// work title when no text object above the first line serves as one.
std::string MusicXmlText(dokument::Dokument& d, const std::string& titel);

// The compressed MusicXML container: a zip archive (entries stored, not deflated) holding the
// mimetype, META-INF/container.xml and the score under `name`.
std::string MxlContainer(const std::string& xml, const std::string& name);

// CRC-32 as zip files use it.
uint32_t Crc32(const std::string& daten);

// Writes `datei` as ".mxl" (the container) or otherwise as plain MusicXML, through the safe
// replace; false with `fehler` set.
bool ExportToMusicXml(dokument::Dokument& d, const std::string& datei, std::string& fehler);

}  // namespace files
