# Compiles the model's reset, whose build checks that every member of TfFunc is in one of its
# blocks or in a list of members left out, and the state's hash, whose build checks that every
# member of the numeric block is in one of its lists: as they are (no CASE), where both must
# compile, or with one member slipped into a copy of the model's headers without a list (CASE),
# where the compile must fail on the check that CASE names and on nothing but the model's checks.
# The numeric block's members go into TfFuncState.h and are checked by the hash, the others by
# the reset.
# Arguments: CXX (the compiler), SOURCE (the source tree), CHECKS (the words of each of the
# model's layout checks, joined by "|"), CASE ("header|the start of the line after which the
# member is slipped in|the member, without its semicolon|the words of the check that must refuse
# it").
cmake_minimum_required(VERSION 3.25)

set(temp "$ENV{TMPDIR}")
if(temp STREQUAL "")
  set(temp /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(work "${temp}/member-check-${tag}")
file(GLOB headers "${SOURCE}/model/*.h")
file(COPY ${headers} "${SOURCE}/model/ResetState.cpp" "${SOURCE}/model/StateHash.cpp" DESTINATION "${work}/model")

set(sources ResetState.cpp StateHash.cpp)
if(NOT "${CASE}" STREQUAL "")
  string(REPLACE "|" ";" parts "${CASE}")
  list(GET parts 0 header)
  list(GET parts 1 anchor)
  list(GET parts 2 member)
  list(GET parts 3 reason)
  file(READ "${work}/model/${header}" text)
  if(NOT text MATCHES "\n([ \t]*)${anchor}[^\n]*\n")
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "${header} holds no line \"${anchor}\" to slip a member after")
  endif()
  string(REGEX REPLACE "(\n[ \t]*${anchor}[^\n]*\n)" "\\1${CMAKE_MATCH_1}${member};\n" text "${text}")
  file(WRITE "${work}/model/${header}" "${text}")
  if(header STREQUAL "TfFuncState.h")
    set(sources StateHash.cpp)
  else()
    set(sources ResetState.cpp)
  endif()
endif()

set(rc 0)
set(out "")
foreach(source ${sources})
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SOURCE} "${work}/model/${source}"
                  RESULT_VARIABLE one OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT one EQUAL 0)
    set(rc ${one})
    string(APPEND out "${said}")
  endif()
endforeach()
file(REMOVE_RECURSE "${work}")

if("${CASE}" STREQUAL "")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the model's reset or the state's hash does not compile as it is:\n${out}")
  endif()
  return()
endif()
set(what "${member} after ${anchor} in ${header}")
if(rc EQUAL 0)
  message(FATAL_ERROR "${what} passed the check")
endif()
# Refused for its reason, and for no error but the model's checks: a member that did not compile
# would otherwise pass while the check itself no longer saw it.
string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${out}")
set(others "")
foreach(error IN LISTS errors)
  if(NOT error MATCHES "${CHECKS}")
    string(APPEND others "${error}\n")
  endif()
endforeach()
if(others OR NOT out MATCHES "error:[^\n]*${reason}")
  message(FATAL_ERROR "${what} was not refused by the check \"${reason}\" alone:\n${out}")
endif()
