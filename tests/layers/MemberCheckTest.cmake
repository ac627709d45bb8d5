# Compiles the model's reset, whose build checks that every member of TfFunc is in one of its
# blocks or in a list of members left out, and the state's hash, whose build checks that every
# member of the numeric block is in one of its lists: once as they are, and once for each member
# slipped into a copy of the model's headers without a list (the numeric block's into
# TfFuncState.h, checked by the hash, the others by the reset). The first must compile, every
# other must fail on its check. The members tried are the small ones that room left for alignment
# would hide, and one at the end of the numeric block, where the block's size would be padded.
# Arguments: CXX (the compiler), SOURCE (the source tree).
cmake_minimum_required(VERSION 3.25)

set(temp "$ENV{TMPDIR}")
if(temp STREQUAL "")
  set(temp /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(work "${temp}/member-check-${tag}")
file(GLOB headers "${SOURCE}/model/*.h")
set(refused "in neither of its blocks nor in a list|ends in room for alignment|neither shared nor listed")

# Each case: the header, the start of the line after which a member is slipped in, and the member
# (its semicolon added).
set(cases
  "TfFunc.h|std::unique_ptr<plat::HeldFolder> heldGameFolder_|bool probe_ = false"
  "TfFunc.h|vd::ModelServices\\* services_|bool probe_ = false"
  "TfFunc.h|std::optional<std::string> pendingLines_|bool probe_ = false"
  "TfFunc.h|std::size_t raiseRefusals_|int32_t probe_ = 0"
  "TfFunc.h|std::string VersionText|bool probe_ = false"
  "OutsideBlock.h|std::array<double, 40> heldClimate_|bool probe_ = false"
  "TfFuncState.h|byte IsHost|byte Probe"
  "TfFuncState.h|byte InitBusy|byte Probe"
  "TfFuncState.h|int32_t CapacityLossNoted|int32_t Probe"
  "TfFuncState.h|int32_t ProtectionsVis|byte Probe"
  "TfFuncState.h|Arr<int32_t, RPlayerRef, RYear1899, RArea> TechnologyLevel|int32_t Probe"
  "TfFuncState.h|PY<int32_t> SpaceDefences|int32_t Probe")

set(failures "")
foreach(case "" ${cases})
  file(REMOVE_RECURSE "${work}")
  file(COPY ${headers} "${SOURCE}/model/ResetState.cpp" "${SOURCE}/model/StateHash.cpp" DESTINATION "${work}/model")
  set(sources ResetState.cpp StateHash.cpp)
  if(NOT case STREQUAL "")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 header)
    list(GET parts 1 anchor)
    list(GET parts 2 member)
    file(READ "${work}/model/${header}" text)
    if(NOT text MATCHES "\n([ \t]*)${anchor}[^\n]*\n")
      list(APPEND failures "${header} holds no line \"${anchor}\" to slip a member after")
      continue()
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
  if(case STREQUAL "")
    if(NOT rc EQUAL 0)
      list(APPEND failures "the model's reset or the state's hash does not compile as it is:\n${out}")
    endif()
  elseif(rc EQUAL 0)
    list(APPEND failures "${member} after ${anchor} in ${header} passed the check")
  elseif(NOT out MATCHES "${refused}")
    list(APPEND failures "${member} after ${anchor} in ${header} failed otherwise than on the check:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${work}")
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
