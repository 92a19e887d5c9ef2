# "korvalin --convert IN OUT" and "--help", run without a display.
# Arguments: KORVALIN (the program), FIXTURES (input files), WORK (a scratch folder).
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(umwandeln ein aus)
  execute_process(COMMAND "${KORVALIN}" --convert "${ein}" "${aus}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE aus_text ERROR_VARIABLE fehler_text)
  set(status "${status}" PARENT_SCOPE)
  set(fehler_text "${fehler_text}" PARENT_SCOPE)
endfunction()

# An old version becomes 2.6, without an options block under the default options.
umwandeln("${FIXTURES}/version12.kvl" "${WORK}/neu.kvl")
if(NOT status EQUAL 0 OR NOT fehler_text STREQUAL "")
  message(FATAL_ERROR "convert 1.2: status ${status}, stderr '${fehler_text}'")
endif()
file(READ "${WORK}/neu.kvl" neu)
file(READ "${WORK}/neu.kvl" kopf LIMIT 26 HEX)  # file(READ) as text drops the CR
string(FIND "${neu}" "\"Korvalin, Version 2.6\"" anfang)
string(FIND "${kopf}" "220d0a22" zeilenende)
string(FIND "${neu}" "\"E\"," optionen)
string(FIND "${neu}" "\"L\",2,\"2 Z" zeile)
if(NOT anfang EQUAL 0 OR zeilenende EQUAL -1 OR NOT optionen EQUAL -1 OR zeile EQUAL -1)
  message(FATAL_ERROR "convert 1.2: unexpected output\n${neu}")
endif()

# Converting the result again changes nothing.
umwandeln("${WORK}/neu.kvl" "${WORK}/nochmal.kvl")
file(READ "${WORK}/nochmal.kvl" nochmal)
if(NOT status EQUAL 0 OR NOT nochmal STREQUAL neu)
  message(FATAL_ERROR "convert 2.6 again: status ${status}, output differs")
endif()

# Inputs that cannot be read: status 2, the message on stderr, no output file.
foreach(fall
    "keine_komposition.kvl|Dateiformat falsch."
    "version24.kvl|Falsche Versionsnummer der Datei."
    "beschaedigt.kvl|Dateiformat falsch."
    "abgeschnitten.kvl|Dateiformat falsch."
    "fehlt.kvl|Datei '${FIXTURES}/fehlt.kvl' kann nicht geöffnet werden.")
  string(REPLACE "|" ";" teile "${fall}")
  list(GET teile 0 ein)
  list(GET teile 1 meldung)
  umwandeln("${FIXTURES}/${ein}" "${WORK}/aus.kvl")
  string(FIND "${fehler_text}" "${meldung}" stelle)
  if(NOT status EQUAL 2 OR stelle EQUAL -1 OR EXISTS "${WORK}/aus.kvl")
    message(FATAL_ERROR "${ein}: status ${status}, stderr '${fehler_text}'")
  endif()
endforeach()

# An output that cannot be written: status 1, text 208.
umwandeln("${FIXTURES}/version12.kvl" "${WORK}/fehlt/aus.kvl")
string(FIND "${fehler_text}" "Fehler 2 (" stelle)
if(NOT status EQUAL 1 OR stelle EQUAL -1)
  message(FATAL_ERROR "unwritable output: status ${status}, stderr '${fehler_text}'")
endif()

# ---------------------------------------------------------------------------------------------
# Hostile inputs and targets. Settings of our own: --stats reads the language from them.
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")

# Not a regular file: refused at once, never waited for (a FIFO without a writer) or read
# (a device without end).
execute_process(COMMAND mkfifo "${WORK}/rohr.kvl" RESULT_VARIABLE mk)
if(mk EQUAL 0)
  execute_process(COMMAND "${KORVALIN}" --convert "${WORK}/rohr.kvl" "${WORK}/aus.kvl" TIMEOUT 30
                  RESULT_VARIABLE status ERROR_VARIABLE fehler_text)
  string(FIND "${fehler_text}" "kann nicht geöffnet werden." stelle)
  if(NOT status EQUAL 2 OR stelle EQUAL -1 OR EXISTS "${WORK}/aus.kvl")
    message(FATAL_ERROR "FIFO: status ${status}, stderr '${fehler_text}'")
  endif()
else()
  message(STATUS "no mkfifo here: the FIFO case is skipped")
endif()
umwandeln("/dev/zero" "${WORK}/aus.kvl")
if(NOT status EQUAL 2 OR NOT fehler_text STREQUAL "Datei '/dev/zero' kann nicht geöffnet werden.\n")
  message(FATAL_ERROR "/dev/zero: status ${status}, stderr '${fehler_text}'")
endif()

# Far larger than any composition (sparse, so it takes no room): refused unread.
execute_process(COMMAND truncate -s 40G "${WORK}/riesig.kvl" RESULT_VARIABLE tr)
if(tr EQUAL 0)
  umwandeln("${WORK}/riesig.kvl" "${WORK}/aus.kvl")
  if(NOT status EQUAL 2 OR NOT fehler_text STREQUAL "Dateiformat falsch.\n" OR EXISTS "${WORK}/aus.kvl")
    message(FATAL_ERROR "40 GB: status ${status}, stderr '${fehler_text}'")
  endif()
  file(REMOVE "${WORK}/riesig.kvl")
else()
  message(STATUS "no sparse file of 40 GB here: that case is skipped")
endif()

# A write-protected target is not replaced (also for root): status 1, text 208, the old file.
file(WRITE "${WORK}/geschuetzt.kvl" "ALT")
file(CHMOD "${WORK}/geschuetzt.kvl" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
umwandeln("${FIXTURES}/version12.kvl" "${WORK}/geschuetzt.kvl")
file(READ "${WORK}/geschuetzt.kvl" alt)
if(NOT status EQUAL 1 OR NOT fehler_text STREQUAL "Fehler 13 (Permission denied) ist aufgetreten.\n"
   OR NOT alt STREQUAL "ALT")
  message(FATAL_ERROR "write-protected: status ${status}, stderr '${fehler_text}', file '${alt}'")
endif()

# A dangling link gets the file it names and stays a link.
file(MAKE_DIRECTORY "${WORK}/ziel")
file(CREATE_LINK "${WORK}/ziel/neu.kvl" "${WORK}/verweis.kvl" SYMBOLIC)
umwandeln("${FIXTURES}/version12.kvl" "${WORK}/verweis.kvl")
if(NOT status EQUAL 0 OR NOT IS_SYMLINK "${WORK}/verweis.kvl" OR NOT EXISTS "${WORK}/ziel/neu.kvl")
  message(FATAL_ERROR "dangling link: status ${status}, stderr '${fehler_text}'")
endif()

# Values no program writes (a negative tempo, a note value 1/0, a division by 0, three dots, a
# negative lead time and absurd drawing measures in the options block) are held to their
# ranges: the statistics count every stroke and a sensible duration (-120 counts as no tempo,
# played at 60; 1/0 as a whole note; no lead time), the export works, and the file written
# holds the corrected values.
set(statistik "Anzahl Schläge: 8\nAnzahl 'grosse' Noten: 2\nSpieldauer: 0 Minuten 7.7 Sekunden\n")
foreach(befehl "--stats|${FIXTURES}/unsinn.kvl" "--convert|${FIXTURES}/unsinn.kvl|${WORK}/unsinn.kvl"
               "--export|${FIXTURES}/unsinn.kvl|${WORK}/unsinn.mid")
  string(REPLACE "|" ";" argumente "${befehl}")
  execute_process(COMMAND "${KORVALIN}" ${argumente} RESULT_VARIABLE status OUTPUT_VARIABLE aus_text
                  ERROR_VARIABLE fehler_text)
  list(GET argumente 0 was)
  if(NOT status EQUAL 0 OR NOT fehler_text STREQUAL "" OR (was STREQUAL "--stats" AND NOT aus_text STREQUAL statistik))
    message(FATAL_ERROR "${befehl}: status ${status}, output '${aus_text}', stderr '${fehler_text}'")
  endif()
endforeach()
file(READ "${WORK}/unsinn.kvl" korrigiert)
foreach(wert "\"L\",12,0" "\"N\",10,1" "\"N\",14,2" "\"N\",22,1" "\"N\",23,1")
  string(REGEX MATCH "${wert}\r?\n" treffer "${korrigiert}")
  if(treffer STREQUAL "")
    message(FATAL_ERROR "converted nonsense: ${wert} missing\n${korrigiert}")
  endif()
endforeach()

# Windows-1252's five unassigned bytes survive reading and writing.
umwandeln("${FIXTURES}/cp1252_unbelegt.kvl" "${WORK}/cp1252.kvl")
file(READ "${WORK}/cp1252.kvl" bytes HEX)
string(FIND "${bytes}" "818d8f909d2080" stelle)
if(NOT status EQUAL 0 OR stelle EQUAL -1)
  message(FATAL_ERROR "Windows-1252: status ${status}, stderr '${fehler_text}'")
endif()

execute_process(COMMAND "${KORVALIN}" --help RESULT_VARIABLE status OUTPUT_VARIABLE hilfe)
string(FIND "${hilfe}" "--convert EIN AUS" stelle)
if(NOT status EQUAL 0 OR stelle EQUAL -1)
  message(FATAL_ERROR "--help: status ${status}\n${hilfe}")
endif()
