# Plays the same headless game twice, the second time with the C library told to pick its
# routines for CPUs without AVX2 and FMA, and checks that both runs wrote byte-identical tables and
# game files: the model's results must not depend on the machine's instruction set. It plays in a
# temporary folder under TMPDIR, which goes however the test ends.
# Arguments: SIM (the program in the program folder), ARGS (the game's options, one string).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SimGameStart.cmake)
separate_arguments(args UNIX_COMMAND "${ARGS}")

verdanth_sim_start(verdanth-sim-twice)
function(fail)
  string(CONCAT text ${ARGV})
  file(REMOVE_RECURSE ${work})
  message(FATAL_ERROR "${text}")
endfunction()

# A program folder of the test's own, and a home of its own.
set(program ${work}/program)
file(MAKE_DIRECTORY ${program}/Add ${work}/home)
file(COPY ${SIM} DESTINATION ${program})
file(COPY ${program_dir}/DataDefs DESTINATION ${program})
file(COPY ${program_dir}/Add/QXVSettings.ini DESTINATION ${program}/Add)
get_filename_component(sim_name ${SIM} NAME)

# Both runs play in the same folder (the game files name it), which is then put aside.
foreach(run plain narrow)
  if(run STREQUAL "narrow")
    set(tunables GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA)
  else()
    set(tunables --unset=GLIBC_TUNABLES)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${tunables} HOME=${work}/home XDG_CONFIG_HOME=${work}/home/.config
                          XDG_DATA_HOME=${work}/home/.local/share XDG_CACHE_HOME=${work}/home/.cache
                          XDG_STATE_HOME=${work}/home/.local/state
                          ${program}/${sim_name} ${args} --dir ${work}/games --csv ${work}/game.csv --seed 1
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("verdanth-sim (${run}) ended with ${rc}: ${out}${err}")
  endif()
  file(RENAME ${work}/games ${work}/${run})
  file(RENAME ${work}/game.csv ${work}/${run}/game.csv)
endforeach()

file(GLOB_RECURSE plain_files RELATIVE ${work}/plain ${work}/plain/*)
file(GLOB_RECURSE narrow_files RELATIVE ${work}/narrow ${work}/narrow/*)
list(SORT plain_files)
list(SORT narrow_files)
if(NOT plain_files STREQUAL narrow_files)
  fail("the two runs wrote different files")
endif()
list(LENGTH plain_files n)
if(n LESS 10 OR NOT "game.csv" IN_LIST plain_files)
  fail("only ${n} files written")
endif()
foreach(f IN LISTS plain_files)
  if(f MATCHES "/QyV/QyV\\.sgh$")
    continue()  # the reload counters' probe: random letters on purpose
  endif()
  file(SHA256 ${work}/plain/${f} a)
  file(SHA256 ${work}/narrow/${f} b)
  if(NOT a STREQUAL b)
    fail("${f} differs between the run with the CPU's own routines and the run without AVX2 and FMA")
  endif()
endforeach()
message("${n} files byte for byte the same")
file(REMOVE_RECURSE ${work})
