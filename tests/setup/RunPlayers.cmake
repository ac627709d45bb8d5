# Plays a game of several people with verdanth-sim, one program each, and checks that every
# program printed the same hash of the shared world for the start and after every turn, and that
# the game ended with the scores that monitoring computes from the files (the program compares
# every program's final scores and world with monitoring's and fails when they differ). The
# session lives in a temporary folder under TMPDIR, which goes when the test passes; a failed
# game's session stays there for a look at where the programs parted.
# Arguments: SIM (the program), ARGS (the options, ";"-list), TURNS (the lines expected: the
# start and one per turn), PLAYERS_LESS_ONE (the other programs' hashes expected on each line).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SimGameStart.cmake)
verdanth_sim_start(verdanth-sim-players)
function(fail)
  string(CONCAT text ${ARGV})
  message(FATAL_ERROR "${text}\nThe session is kept in ${work}.")
endfunction()
# A game of its own seed names it among its options; the others play seed 1.
set(seed --seed 1)
list(FIND ARGS --seed given)
if(given GREATER -1)
  set(seed)
endif()
execute_process(COMMAND ${SIM} ${ARGS} --dir ${work} ${seed}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  fail("verdanth-sim ended with ${rc}")
endif()
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
list(POP_BACK lines scores)
if(NOT scores MATCHES "^monitoring( -?[0-9]+)+$")
  fail("no final scores of monitoring after the hashes: ${scores}")
endif()
list(LENGTH lines n)
if(NOT n EQUAL TURNS)
  fail("${n} lines of hashes, not ${TURNS}")
endif()
foreach(line IN LISTS lines)
  string(REPLACE " " ";" fields "${line}")
  list(POP_FRONT fields label first)
  list(LENGTH fields others)
  if(NOT others EQUAL PLAYERS_LESS_ONE)
    fail("${label}: not one hash per program: ${line}")
  endif()
  foreach(h IN LISTS fields)
    if(NOT h STREQUAL first)
      fail("${label}: the programs' hashes differ: ${line}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${work})
