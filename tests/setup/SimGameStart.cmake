# The start every headless game test makes: the program folder of SIM must hold the region data
# (without it the test is skipped), and the game gets a temporary folder of its own under TMPDIR,
# named after `prefix`, in `work`. A macro, so that a skip ends the script that includes it.
macro(verdanth_sim_start prefix)
  get_filename_component(program_dir ${SIM} DIRECTORY)
  foreach(r RANGE 0 7)
    if(NOT EXISTS ${program_dir}/DataDefs/R${r}.txt)
      message("SKIP: the program folder has no region data file DataDefs/R${r}.txt")
      return()
    endif()
  endforeach()
  execute_process(COMMAND mktemp -d --tmpdir ${prefix}.XXXXXX OUTPUT_VARIABLE work
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "no temporary folder")
  endif()
endmacro()
