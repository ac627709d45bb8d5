# Compiles the model's reset, whose build checks that every member of TfFunc is in one of its
# blocks or in a list of members left out, once as it is and once for each member slipped into a
# copy of the model's headers without a list: the first must compile, every other must fail on
# that check. The members tried are the small ones that room left for alignment would hide.
# Arguments: CXX (the compiler), SOURCE (the source tree).
cmake_minimum_required(VERSION 3.25)

set(temp "$ENV{TMPDIR}")
if(temp STREQUAL "")
  set(temp /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(work "${temp}/member-check-${tag}")
file(GLOB headers "${SOURCE}/model/*.h")
set(refused "in neither of its blocks nor in a list|ends in room for alignment")

# Each case: the header, the start of the line after which a member is slipped in, and the member
# (its semicolon added).
set(cases
  "TfFunc.h|std::unique_ptr<plat::HeldFolder> heldGameFolder_|bool probe_ = false"
  "TfFunc.h|vd::ModelServices\\* services_|bool probe_ = false"
  "TfFunc.h|std::optional<std::string> pendingLines_|bool probe_ = false"
  "TfFunc.h|std::size_t raiseRefusals_|int32_t probe_ = 0"
  "TfFunc.h|std::string VersionText|bool probe_ = false"
  "OutsideBlock.h|std::array<double, 40> heldClimate_|bool probe_ = false")

set(failures "")
foreach(case "" ${cases})
  file(REMOVE_RECURSE "${work}")
  file(COPY ${headers} "${SOURCE}/model/ResetState.cpp" DESTINATION "${work}/model")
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
  endif()
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SOURCE} "${work}/model/ResetState.cpp"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(case STREQUAL "")
    if(NOT rc EQUAL 0)
      list(APPEND failures "the model's reset does not compile as it is:\n${out}")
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
