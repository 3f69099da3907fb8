# Checks that every library includes only its own headers and those of the libraries it
# links (directly or through them), and that a library without Qt Widgets in its links
# includes no Qt Widgets header. Run by CTest as
#   cmake -DRULES=<file> -DWIDGET_HEADERS=<dir> -P checkincludes.cmake
# where each line of RULES reads "<folder>|<allowed folder>;...|<1 if Widgets allowed>".
cmake_minimum_required(VERSION 3.21)

file(STRINGS "${RULES}" rule_lines)

# Which folder each library header lives in.
set(folders)
foreach(line IN LISTS rule_lines)
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 folder)
  list(APPEND folders "${folder}")
  file(GLOB headers RELATIVE "${folder}" "${folder}/*.h")
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" key)
    set("home_${key}" "${folder}")
  endforeach()
endforeach()

file(GLOB widget_headers RELATIVE "${WIDGET_HEADERS}" "${WIDGET_HEADERS}/Q*")

set(faults)
foreach(line IN LISTS rule_lines)
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  list(GET parts 2 widgets_allowed)
  string(REPLACE "," ";" allowed "${allowed}")
  file(GLOB sources "${folder}/*.h" "${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include IN LISTS includes)
      if(include MATCHES "\"([^\"]+)\"")
        get_filename_component(name "${CMAKE_MATCH_1}" NAME)
        string(MAKE_C_IDENTIFIER "${name}" key)
        if(DEFINED "home_${key}")
          set(home "${home_${key}}")
          if(NOT home STREQUAL folder AND NOT home IN_LIST allowed)
            list(APPEND faults "${source}: \"${name}\" belongs to ${home}, which this library does not link")
          endif()
        endif()
      elseif(include MATCHES "<(QtWidgets/)?(Q[A-Za-z]+)>" AND NOT widgets_allowed)
        if(CMAKE_MATCH_1 OR CMAKE_MATCH_2 IN_LIST widget_headers)
          list(APPEND faults "${source}: <${CMAKE_MATCH_1}${CMAKE_MATCH_2}> is a widget header in a library without widgets")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes across the layers:\n${text}")
endif()
list(LENGTH folders count)
message(STATUS "The includes of ${count} libraries follow their links")
