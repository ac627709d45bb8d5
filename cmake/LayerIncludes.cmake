# Refuses an #include that goes round the layers: one that climbs out of its folder by a relative
# path ("../turn/TechTree.h" compiles, since the compiler looks in the file's own folder first), one
# that names its file by an absolute path, one that reaches its file through a symbolic link (a
# folder beside the including file that links to another folder), and one of a folder that the
# including folder may not use (the window base in platform/ui/ is for shell/ and the folders above
# it). The libraries' exported folders already stop most wrong includes, but only with "No such
# file or directory"; this names the rule. The lines are read as the compiler reads them: a line
# that ends in a backslash goes on in the next, and a comment counts as a blank, so neither hides
# an include. Every C and C++ source and header of a layer is looked at, whatever its extension,
# and so is any file of the tree that one of them includes. An include whose name a macro builds
# (#include SOME_HEADER) is not looked at.
# Run as a script: cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file touched when the tree passes>]
#   -P LayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)

# What each folder may include, besides itself; platform/ui/ counts as a folder of its own, which
# the platform's core does not include. Keep this and the table of docs/DEVELOPING.md alike.
set(allowed_platform "")
set(allowed_platform/ui platform)
set(allowed_model platform)
set(allowed_rules platform model)
set(allowed_shell platform platform/ui model rules)
set(allowed_setup platform platform/ui model rules shell)
set(allowed_charts platform platform/ui model)
set(allowed_turn platform platform/ui model rules shell setup charts)
set(allowed_outcome platform platform/ui model rules shell setup charts turn)
set(allowed_app platform platform/ui model rules shell setup charts turn outcome)
set(allowed_translation-manager platform platform/ui)
set(layers platform model rules shell setup charts turn outcome app translation-manager)
# Folders of the tree that are no layer: nothing in a layer includes them.
set(above_layers tests tools bench data)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "LayerIncludes.cmake: SOURCE_DIR must name the source tree")
endif()

# The folder a path below SOURCE_DIR belongs to ("platform/ui", "model", ...), or "" for none.
function(area_of relative out)
  if(relative MATCHES "^platform/ui/")
    set(${out} platform/ui PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "/.*" "" top "${relative}")
  if(top IN_LIST layers OR top IN_LIST above_layers)
    set(${out} ${top} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# "file:line" of the first line of `file` (relative to SOURCE_DIR) that holds `text`, or of the
# file's first line where none does (a name that a backslash splits).
function(where file text out)
  file(READ "${SOURCE_DIR}/${file}" content)
  string(FIND "${content}" "${text}" at)
  set(line 1)
  if(at GREATER 0)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]" "" newlines "${before}")
    string(LENGTH "${newlines}" count)
    math(EXPR line "${count} + 1")
  endif()
  set(${out} "${file}:${line}" PARENT_SCOPE)
endfunction()

# The include directives of a file as the compiler sees them, each as "<quote><name>" (quote " or
# <), in `out`. Lines continued by a backslash are joined first; a comment before the directive's
# name, one that runs on over further lines included, counts as a blank; "%:" starts a directive
# as "#" does. The compiler's other ways to include a file, #include_next and #import, which this
# check does not follow, come as "!<directive> <what follows it>", to be refused.
function(includes_of file out)
  file(READ "${SOURCE_DIR}/${file}" content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\\\n" "" content "${content}")
  # A list element ends at a semicolon: none is needed to find an include.
  string(REPLACE ";" " " content "${content}")
  set(comment "/\\*([^*]|\\*+[^*/])*\\*+/")
  string(REGEX MATCHALL "(^|\n)[ \t]*(${comment}[ \t]*)*(#|%:)([^\n/]|/[^*/\n]|${comment})*(//[^\n]*)?" directives "${content}")
  set(found "")
  foreach(directive ${directives})
    string(REGEX REPLACE "${comment}" " " directive "${directive}")
    string(REGEX REPLACE "//.*" "" directive "${directive}")
    string(REGEX REPLACE "^(\n?[ \t]*)%:" "\\1#" directive "${directive}")
    if(directive MATCHES "^\n?[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"\n]+)[>\"]")
      list(APPEND found "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    elseif(directive MATCHES "^\n?[ \t]*#[ \t]*(include_next|import)([^A-Za-z0-9_][^\n]*)?$")
      string(STRIP "${CMAKE_MATCH_2}" rest)
      list(APPEND found "!${CMAKE_MATCH_1} ${rest}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(relative_rule "an include names its folder from the top of the tree, and a folder includes only folders \
below it, docs/DEVELOPING.md")
# The tree as the file system holds it, to see where an include's file really lies.
file(REAL_PATH "${SOURCE_DIR}" real_source_dir)

# The C and C++ sources and headers of the layers, by every extension in use for them, layer by
# layer from the bottom up.
set(sources "")
foreach(layer ${layers})
  set(patterns "")
  foreach(extension h hh hpp hxx h++ inc inl ipp tpp tcc c cc cpp cxx c++)
    list(APPEND patterns "${SOURCE_DIR}/${layer}/*.${extension}")
  endforeach()
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" ${patterns})
  list(SORT found)
  list(APPEND sources ${found})
endforeach()

set(faults "")
# A file of a layer that a source includes is looked at in turn, whatever its name: the list grows
# as the loop goes.
set(next 0)
list(LENGTH sources count)
while(next LESS count)
  list(GET sources ${next} source)
  math(EXPR next "${next} + 1")
  area_of("${source}" from)
  get_filename_component(folder "${source}" DIRECTORY)
  includes_of("${source}" includes)
  foreach(include ${includes})
    if(include MATCHES "^!([a-z_]+) (.*)$")
      # Found by a search of its own (#include_next) or not at all the way #include finds it
      # (#import): the layers include with #include alone, whose files this check follows.
      set(rest "${CMAKE_MATCH_2}")
      if(rest STREQUAL "")
        set(rest "${CMAKE_MATCH_1}")
      endif()
      where("${source}" "${rest}" at)
      list(APPEND faults "${at}: #${CMAKE_MATCH_1} ${CMAKE_MATCH_2} is refused: the layers include with #include \
alone, whose files the include check follows, docs/DEVELOPING.md")
      continue()
    endif()
    string(SUBSTRING "${include}" 0 1 quoted)
    string(SUBSTRING "${include}" 1 -1 name)
    set(line "${quoted}${name}")
    if(quoted STREQUAL "<")
      set(line "${line}>")
    else()
      set(line "${line}\"")
    endif()
    if(name MATCHES "(^|/)\\.\\.(/|$)")
      where("${source}" "${line}" at)
      list(APPEND faults "${at}: \"${name}\" climbs out of ${folder}/ by a relative path (${relative_rule})")
      continue()
    endif()
    # Wherever it points, the compiler takes an absolute path as it stands.
    if(IS_ABSOLUTE "${name}")
      where("${source}" "${line}" at)
      list(APPEND faults "${at}: \"${name}\" names its file by an absolute path (${relative_rule})")
      continue()
    endif()
    # A quoted name is looked for beside the including file first, then in the exported folders.
    set(path "")
    if(quoted STREQUAL "\"" AND EXISTS "${SOURCE_DIR}/${folder}/${name}")
      set(path "${folder}/${name}")
    elseif(EXISTS "${SOURCE_DIR}/${name}")
      set(path "${name}")
    endif()
    if(path STREQUAL "")
      area_of("${name}" to)
    else()
      # A file reached through a symbolic link lies elsewhere than its name says.
      cmake_path(NORMAL_PATH path)
      file(REAL_PATH "${SOURCE_DIR}/${path}" real)
      cmake_path(IS_PREFIX real_source_dir "${real}" NORMALIZE inside)
      if(inside)
        file(RELATIVE_PATH real "${real_source_dir}" "${real}")
      endif()
      if(NOT real STREQUAL path)
        set(reached "${real}")
        if(inside)
          get_filename_component(reached "${real}" DIRECTORY)
          area_of("${real}" real_area)
          if(NOT real_area STREQUAL "")
            set(reached "${real_area}")
          endif()
          set(reached "${reached}/")
        endif()
        where("${source}" "${line}" at)
        list(APPEND faults "${at}: \"${name}\" reaches ${reached} through a symbolic link (${relative_rule})")
        continue()
      endif()
      area_of("${path}" to)
      list(FIND layers "${to}" to_layer)
      if(NOT to_layer EQUAL -1 OR to STREQUAL "platform/ui")
        if(NOT path IN_LIST sources)
          list(APPEND sources "${path}")
        endif()
      endif()
    endif()
    if(to STREQUAL "" OR to STREQUAL from OR to IN_LIST allowed_${from})
      continue()
    endif()
    if(allowed_${from})
      list(JOIN allowed_${from} "/, " others)
      set(others "${from}/ includes ${others}/ and itself")
    else()
      set(others "${from}/ includes only itself")
    endif()
    string(REGEX REPLACE "/.*" "" from_layer "${from}")
    list(FIND layers "${to}" to_index)
    list(FIND layers "${from_layer}" from_index)
    if(to STREQUAL "platform/ui")
      set(rule "the window base and controls are for shell/ and the folders above it")
    elseif(to_index EQUAL -1 OR to_index GREATER from_index)
      set(rule "a folder includes only folders below it")
    else()
      set(rule "a folder includes only the folders of its row")
    endif()
    where("${source}" "${line}" at)
    list(APPEND faults "${at}: ${from}/ may not include ${to}/ (${rule}: ${others}, docs/DEVELOPING.md)")
  endforeach()
  list(LENGTH sources count)
endwhile()

# One fault a line, unwrapped, so that an editor can jump to each.
if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n" text)
  message(NOTICE "${text}")
  message(FATAL_ERROR "${count} include(s) go round the layers")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
