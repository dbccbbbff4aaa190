# One target per source folder, and the graph of which folder may use which.
#
#   wb_folder_target(<unit> [DIR <folder>] [EXCLUDE <subfolder>...] [EXECUTABLE <target>]
#                    [DEPENDS <unit>...] [OPTIONAL_DEPENDS <unit>...] [LIBRARIES <lib>...])
#
# builds every .cpp under DIR (default: the unit's own name), less the EXCLUDE subfolders that
# are units of their own, into wb_<unit>, a static library, or into the executable <target>.
# DEPENDS names the units whose headers this folder includes (linked PUBLIC, so a user of
# wb_level may include what level's headers include); OPTIONAL_DEPENDS the same for units that
# some builds leave out (the window). LIBRARIES are outside libraries, linked PRIVATE: their
# include directories reach this folder's own sources only. A unit without LIBRARIES sees
# tools/layering/blocked first on its include path, so a library header included there stops
# the build with a message naming the platform folder that wraps it.
#
# wb_write_layering_graph(<file>) writes every unit's folder and dependencies for the include
# check (tools/layering/CheckIncludes.cmake). wb_check_every_folder_has_a_target(IGNORE ...)
# stops the configure when a top-level folder with sources has no unit.

function(wb_folder_target unit)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIR;EXECUTABLE" "EXCLUDE;DEPENDS;OPTIONAL_DEPENDS;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "wb_folder_target(${unit}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_DIR)
    set(arg_DIR ${unit})
  endif()
  if(arg_EXECUTABLE)
    set(target ${arg_EXECUTABLE})
  else()
    set(target wb_${unit})
  endif()

  # Sources are globbed, so a new file joins its folder's target without a CMake edit.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${arg_DIR}/*.cpp)
  foreach(sub ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${arg_DIR}/${sub}/")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "wb_folder_target(${unit}): no .cpp files under ${arg_DIR}/")
  endif()

  if(arg_EXECUTABLE)
    add_executable(${target} ${sources})
    set(scope PRIVATE)
  else()
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE wb_warnings)
  foreach(dep ${arg_DEPENDS})
    target_link_libraries(${target} ${scope} wb_${dep})
  endforeach()
  foreach(dep ${arg_OPTIONAL_DEPENDS})
    if(TARGET wb_${dep})
      target_link_libraries(${target} ${scope} wb_${dep})
    endif()
  endforeach()
  if(arg_LIBRARIES)
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
  else()
    target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/tools/layering/blocked)
  endif()

  set_property(GLOBAL APPEND PROPERTY WB_UNITS ${unit})
  set_property(GLOBAL PROPERTY WB_UNIT_${unit}_DIR ${arg_DIR})
  set_property(GLOBAL PROPERTY WB_UNIT_${unit}_TARGET ${target})
  set_property(GLOBAL PROPERTY WB_UNIT_${unit}_DEPENDS ${arg_DEPENDS} ${arg_OPTIONAL_DEPENDS})
  set_property(GLOBAL PROPERTY WB_UNIT_${unit}_WRAPS_LIBRARIES ${arg_LIBRARIES})
endfunction()

function(wb_write_layering_graph file)
  get_property(units GLOBAL PROPERTY WB_UNITS)
  set(text "set(WB_UNITS ${units})\n")
  foreach(unit ${units})
    get_property(dir GLOBAL PROPERTY WB_UNIT_${unit}_DIR)
    get_property(target GLOBAL PROPERTY WB_UNIT_${unit}_TARGET)
    get_property(deps GLOBAL PROPERTY WB_UNIT_${unit}_DEPENDS)
    get_property(libs GLOBAL PROPERTY WB_UNIT_${unit}_WRAPS_LIBRARIES)
    set(wraps NO)
    if(libs)
      set(wraps YES)
    endif()
    string(APPEND text "set(WB_UNIT_${unit}_DIR ${dir})\n"
                       "set(WB_UNIT_${unit}_TARGET ${target})\n"
                       "set(WB_UNIT_${unit}_DEPENDS ${deps})\n"
                       "set(WB_UNIT_${unit}_WRAPS_LIBRARIES ${wraps})\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# Stops the configure when a top-level folder holds .cpp files but no unit builds it (a new
# folder needs its wb_folder_target line); IGNORE lists the folders built otherwise.
function(wb_check_every_folder_has_a_target)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "IGNORE")
  get_property(units GLOBAL PROPERTY WB_UNITS)
  set(dirs "")
  foreach(unit ${units})
    get_property(dir GLOBAL PROPERTY WB_UNIT_${unit}_DIR)
    list(APPEND dirs ${dir})
  endforeach()
  file(GLOB entries RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${entry} OR entry IN_LIST dirs OR
       entry IN_LIST arg_IGNORE OR entry MATCHES "^(\\.|build)")
      continue()
    endif()
    file(GLOB_RECURSE sources ${CMAKE_SOURCE_DIR}/${entry}/*.cpp)
    if(sources)
      message(FATAL_ERROR "${entry}/ holds .cpp files but no target: add "
                          "wb_folder_target(${entry} DEPENDS ...) to CMakeLists.txt")
    endif()
  endforeach()
endfunction()
