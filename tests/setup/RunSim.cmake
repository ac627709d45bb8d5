# Plays a whole game with a copy of verdanth-sim on the program folder's region data, in a
# temporary folder (under TMPDIR) with a home of its own, and compares its table with the stored
# golden one. The folder goes when the test passes; a failed game's table and files stay in it.
# Arguments: SIM (the program in the program folder), ARGS (the game's options, one string),
# GOLDEN (the stored table), UPDATE (ON: store the table as the golden one instead).
#
# The golden table holds the world's columns of every turn year and the SHA-256 of the whole
# table (every year and every slot): any change of the game's results fails here until the
# golden tables are stored again on purpose with
#     cmake --build build --target update_sim_golden
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SimGameStart.cmake)
separate_arguments(args UNIX_COMMAND "${ARGS}")
verdanth_sim_start(verdanth-sim-game)
# A failed game keeps its table (game.csv) and game files in the temporary folder, and says where.
function(fail)
  string(CONCAT text ${ARGV})
  file(REMOVE_RECURSE ${work}/program ${work}/home)
  message(FATAL_ERROR "${text}\nThe game's table and files are kept in ${work}.")
endfunction()
# A program folder of the test's own: the driver, its region data and the shipped settings.
set(program ${work}/program)
file(MAKE_DIRECTORY ${program}/Add ${work}/home)
file(COPY ${SIM} DESTINATION ${program})
file(COPY ${program_dir}/DataDefs DESTINATION ${program})
file(COPY ${program_dir}/Add/QXVSettings.ini DESTINATION ${program}/Add)
file(SHA256 ${program}/Add/QXVSettings.ini settings_before)
get_filename_component(sim_name ${SIM} NAME)

execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${work}/home XDG_CONFIG_HOME=${work}/home/.config
                        XDG_DATA_HOME=${work}/home/.local/share XDG_CACHE_HOME=${work}/home/.cache
                        XDG_STATE_HOME=${work}/home/.local/state
                        ${program}/${sim_name} ${args} --dir ${work}/games --csv ${work}/game.csv --seed 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  fail("verdanth-sim ended with ${rc}")
endif()

# The game leaves no trace outside its folder.
file(GLOB left_at_home LIST_DIRECTORIES true ${work}/home/* ${work}/home/.*)
if(left_at_home)
  fail("verdanth-sim wrote into the home folder: ${left_at_home}")
endif()
file(SHA256 ${program}/Add/QXVSettings.ini settings_after)
if(NOT settings_after STREQUAL settings_before)
  file(READ ${program}/Add/QXVSettings.ini settings)
  fail("verdanth-sim changed the program folder's settings file:\n${settings}")
endif()
file(GLOB left_in_program LIST_DIRECTORIES true RELATIVE ${program} ${program}/*)
list(SORT left_in_program)
if(NOT left_in_program STREQUAL "Add;DataDefs;${sim_name}")
  fail("verdanth-sim wrote into the program folder: ${left_in_program}")
endif()

# The table: a header and the years 1900 to 2200; the world's columns of every turn year.
file(STRINGS ${work}/game.csv rows)
list(LENGTH rows n)
if(NOT n EQUAL 302)
  fail("the table has ${n} lines, not a header and the years 1900 to 2200")
endif()
file(SHA256 ${work}/game.csv table_hash)
set(world_rows)
foreach(row IN LISTS rows)
  string(REPLACE "\r" "" row "${row}")
  string(REPLACE "," ";" fields "${row}")
  list(GET fields 0 year)
  if(year STREQUAL "year" OR year MATCHES "[05]$")
    list(SUBLIST fields 0 8 world)
    string(REPLACE ";" "," world "${world}")
    list(APPEND world_rows "${world}")
  endif()
endforeach()

if(UPDATE)
  string(REPLACE ";" "\n" body "${world_rows}")
  file(WRITE ${GOLDEN}
       "# Golden game: verdanth-sim ${ARGS} --seed 1. Stored by the update_sim_golden target.\n"
       "sha256 ${table_hash}\n${body}\n")
  message("stored ${GOLDEN}")
  file(REMOVE_RECURSE ${work})
  return()
endif()

set(regenerate "If the change of results is intended, store the golden tables again with\n    cmake --build <build folder> --target update_sim_golden\nand commit them with the change that explains it.")
if(NOT EXISTS ${GOLDEN})
  fail("no golden table ${GOLDEN}.\n${regenerate}")
endif()
file(STRINGS ${GOLDEN} golden REGEX "^[^#]")
list(POP_FRONT golden stored_hash)
list(LENGTH golden stored_n)
list(LENGTH world_rows now_n)
if(NOT stored_n EQUAL now_n)
  fail("the golden table ${GOLDEN} has ${stored_n} rows, the game ${now_n}.\n${regenerate}")
endif()
list(GET world_rows 0 header)
string(REPLACE "," ";" columns "${header}")
math(EXPR last "${now_n} - 1")
foreach(i RANGE ${last})
  list(GET golden ${i} stored)
  list(GET world_rows ${i} now)
  if(NOT stored STREQUAL now)
    string(REPLACE "," ";" stored_fields "${stored}")
    string(REPLACE "," ";" now_fields "${now}")
    list(GET now_fields 0 year)
    set(diffs "")
    foreach(c RANGE 1 7)
      list(GET stored_fields ${c} a)
      list(GET now_fields ${c} b)
      list(GET columns ${c} name)
      if(NOT a STREQUAL b)
        string(APPEND diffs "\n  ${name}: stored ${a}, now ${b}")
      endif()
    endforeach()
    fail("the game's results differ from the golden table ${GOLDEN} first in ${year}:${diffs}\n${regenerate}")
  endif()
endforeach()
if(NOT stored_hash STREQUAL "sha256 ${table_hash}")
  fail("the world's figures of every turn year are as stored in ${GOLDEN}, but the whole table (the "
       "regions' columns or the years between turns) differs from the stored one (${stored_hash}, now "
       "sha256 ${table_hash}).\n${regenerate}")
endif()
file(REMOVE_RECURSE ${work})
