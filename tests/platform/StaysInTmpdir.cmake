# Runs a test program with TMPDIR set to a folder of its own and fails unless the program passes,
# leaves that folder empty and, watched by strace where there is one, creates, writes, renames or
# removes nothing outside it (devices and /proc aside): a test that writes into /tmp or the build
# tree whatever TMPDIR says is found even when it removes what it wrote.
# Arguments: PROGRAM, STRACE (empty: not watched).
cmake_minimum_required(VERSION 3.25)

set(base "$ENV{TMPDIR}")
if(base STREQUAL "")
  set(base /tmp)
endif()
string(RANDOM LENGTH 10 id)
set(work "${base}/verdanth-stays-${id}")
set(tmp "${work}/tmp")
file(MAKE_DIRECTORY "${tmp}")

set(watch "")
if(STRACE)
  set(watch ${STRACE} -f -qq -o ${work}/trace.txt -e trace=%file)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${tmp} ${watch} ${PROGRAM}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)

set(faults "")
if(NOT rc EQUAL 0)
  list(APPEND faults "the program failed (${rc}):\n${out}")
endif()
file(GLOB left LIST_DIRECTORIES true "${tmp}/*" "${tmp}/.*")
if(left)
  list(JOIN left "\n  " text)
  list(APPEND faults "left in TMPDIR:\n  ${text}")
endif()
if(STRACE)
  # The calls that change the file system, with an absolute path that is not below TMPDIR.
  file(STRINGS "${work}/trace.txt" changes
       REGEX "(open|openat|creat)\\(.*(O_CREAT|O_WRONLY|O_RDWR|O_TRUNC)|(mkdir|mkdirat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat|rmdir|truncate)\\(")
  set(outside "")
  foreach(line IN LISTS changes)
    string(REGEX MATCHALL "\"/[^\"]*\"" paths "${line}")
    foreach(path IN LISTS paths)
      string(REPLACE "\"" "" path "${path}")
      cmake_path(IS_PREFIX tmp "${path}" NORMALIZE below)
      if(NOT below AND NOT path MATCHES "^/(dev|proc)/")
        list(APPEND outside "${line}")
        break()
      endif()
    endforeach()
  endforeach()
  if(outside)
    list(REMOVE_DUPLICATES outside)
    list(JOIN outside "\n  " text)
    list(APPEND faults "changes outside TMPDIR (${tmp}):\n  ${text}")
  endif()
endif()
file(REMOVE_RECURSE "${work}")

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
