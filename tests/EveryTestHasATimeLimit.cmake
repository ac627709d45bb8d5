# Fails when a test of the build has no time limit, so that a window or a game that never ends
# cannot hold a test run until it is killed. Arguments: CTEST (the program), BUILD (the build folder).
execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD}
                OUTPUT_VARIABLE json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests")
endif()
string(JSON count LENGTH "${json}" tests)
# Each test lists a time limit at most once, so as many limits as tests means every test has
# one; only otherwise are the tests walked one by one (slow for a listing this long) to name them.
string(REGEX MATCHALL "\"name\" : \"TIMEOUT\"" limits "${json}")
list(LENGTH limits limited)
if(limited EQUAL count)
  return()
endif()
set(missing "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" tests ${i} name)
  string(JSON props ERROR_VARIABLE none GET "${json}" tests ${i} properties)
  if(NOT props MATCHES "\"TIMEOUT\"")
    list(APPEND missing "${name}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "tests without a TIMEOUT:\n  ${text}")
endif()
