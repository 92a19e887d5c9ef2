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

execute_process(COMMAND "${KORVALIN}" --help RESULT_VARIABLE status OUTPUT_VARIABLE hilfe)
string(FIND "${hilfe}" "--convert EIN AUS" stelle)
if(NOT status EQUAL 0 OR stelle EQUAL -1)
  message(FATAL_ERROR "--help: status ${status}\n${hilfe}")
endif()
