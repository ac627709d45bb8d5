# Runs the include check of the layers on two small trees: the one of good includes passes, and
# the other is refused with exactly its faults, each named with its file, line and rule. The bad
# tree hides some behind comments, backslash-continued lines, headers of other extensions, a
# file of any name that a source includes and the directives' other spellings.
# Arguments: CHECK (the check's script), TREES (the folder that holds good/ and bad/).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREES}/good -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check refused the tree of good includes:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREES}/bad -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check let the tree of bad includes pass:\n${out}")
endif()
set(below "a folder includes only folders below it")
set(widgets "the window base and controls are for shell/ and the folders above it")
set(rule "(an include names its folder from the top of the tree, and ${below}, docs/DEVELOPING.md)")
set(relative "by a relative path ${rule}")
set(model "model/ includes platform/ and itself, docs/DEVELOPING.md")
set(refused "is refused: the layers include with #include alone, whose files the include check follows, docs/DEVELOPING.md")
set(turn "turn/ includes platform/, platform/ui/, model/, rules/, shell/, setup/, charts/ and itself, docs/DEVELOPING.md")
set(expected
  "platform/Paths.cpp:3: platform/ may not include platform/ui/ (${widgets}: platform/ includes only itself, docs/DEVELOPING.md)"
  "model/Climate.cpp:4: \"/src/verdanth/turn/TechTree.h\" names its file by an absolute path ${rule}"
  "model/Climate.cpp:5: \"widgets/Controls.h\" reaches platform/ui/ through a symbolic link ${rule}"
  "model/Continued.cpp:4: model/ may not include turn/ (${below}: ${model})"
  "model/Continued.cpp:6: model/ may not include outcome/ (${below}: ${model})"
  "model/Growth.cpp:3: \"../turn/TechTree.h\" climbs out of model/ ${relative}"
  "model/Growth.cpp:4: model/ may not include platform/ui/ (${widgets}: ${model})"
  "model/Hidden.cpp:3: \"../turn/TechTree.h\" climbs out of model/ ${relative}"
  "model/Hidden.cpp:5: model/ may not include turn/ (${below}: ${model})"
  "model/Hidden.cpp:7: \"../turn/Late.h\" climbs out of model/ ${relative}"
  "model/Spelled.cpp:3: \"../turn/TechTree.h\" climbs out of model/ ${relative}"
  "model/Spelled.cpp:4: model/ may not include turn/ (${below}: ${model})"
  "model/Spelled.cpp:5: #include_next \"model/Rows.def\" ${refused}"
  "model/Spelled.cpp:6: #import \"model/Storage.hpp\" ${refused}"
  "model/Storage.hpp:3: model/ may not include turn/ (${below}: ${model})"
  "model/Tables.inc:2: \"../turn/TechTree.h\" climbs out of model/ ${relative}"
  "rules/events/Responses.cpp:3: \"../Trial.h\" climbs out of rules/events/ ${relative}"
  "charts/Chart.cpp:4: charts/ may not include setup/ (a folder includes only the folders of its row: charts/ includes platform/, platform/ui/, model/ and itself, docs/DEVELOPING.md)"
  "turn/Dialog.h:3: turn/ may not include outcome/ (${below}: ${turn})"
  "turn/Dialog.h:4: turn/ may not include app/ (${below}: ${turn})"
  "model/Rows.def:2: model/ may not include turn/ (${below}: ${model})")
string(REGEX MATCHALL "[^\n]+:[0-9]+: [^\n]+" found "${out}")
if(NOT found STREQUAL expected)
  list(JOIN expected "\n" want)
  message(FATAL_ERROR "the check's faults differ.\nExpected:\n${want}\nFound:\n${out}")
endif()
