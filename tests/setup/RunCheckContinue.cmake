# Plays a single-player game with verdanth-sim --check-continue on the program folder's region
# data: after every turn the game built again from its folder as Continue builds it holds the
# world played, and at the end the final score of the played model, of the final-score window
# and of the files alone agree (the driver fails otherwise). Every nuclear page is answered with
# "Phase-out nuclear tech. - now" where it offers it, every other event with its first response.
# The test also makes sure that the game is one that tries the replay hard: a war breaks out, a
# disaster strikes, a phase-out is answered before the last turn, and the cuts files that
# Continue reads hold the plants destroyed by both. The game lives in a temporary folder under
# TMPDIR, which goes when the test passes and stays for a look when it fails.
# Arguments: SIM (the program), ARGS (the game's options, ";"-list), DISASTER (a regular
# expression of the printed events that the game's disaster matches).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SimGameStart.cmake)
verdanth_sim_start(verdanth-sim-continue)
function(fail)
  string(CONCAT text ${ARGV})
  message(FATAL_ERROR "${text}\nThe game is kept in ${work}.")
endfunction()

execute_process(COMMAND ${SIM} ${ARGS} --dir ${work} --check-continue --progress
                        --respond "*=Phase-out nuclear tech. - now"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("verdanth-sim ${ARGS} --check-continue ended with ${rc}:\n${out}${err}")
endif()

# What the game was chosen for.
if(NOT err MATCHES "events: [^\n]*(War|WarNuclear): ")
  fail("no war broke out in the game:\n${err}")
endif()
if(NOT err MATCHES "events: [^\n]*${DISASTER}")
  fail("no disaster (${DISASTER}) struck in the game:\n${err}")
endif()
if(NOT out MATCHES "played [0-9]+ to ([0-9]+)")
  fail("verdanth-sim did not say how far it played:\n${out}")
endif()
set(last ${CMAKE_MATCH_1})
if(NOT err MATCHES "-> ([0-9]+)[^\n]*events: [^\n]*: Phase-out nuclear tech\\. - now")
  fail("no phase-out was answered in the game:\n${err}")
endif()
if(NOT CMAKE_MATCH_1 LESS last)
  fail("the phase-out came in the last turn (${CMAKE_MATCH_1}), which no later turn replays")
endif()
file(GLOB cuts_files ${work}/Sim-*/1-*Cuts.ini)
set(cuts "")
foreach(f IN LISTS cuts_files)
  file(READ ${f} text)
  string(APPEND cuts "${text}")
endforeach()
if(NOT cuts MATCHES "Cut[0-9]+=4,0")
  fail("no cuts file holds the phase-out's closure of the reactors")
endif()
if(NOT cuts MATCHES "Cut[0-9]+=99,")
  fail("no cuts file holds the plants a war or disaster destroyed")
endif()
file(REMOVE_RECURSE ${work})
