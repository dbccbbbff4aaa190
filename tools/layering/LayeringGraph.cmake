# Shared by the layering checks: reads the graph CMake wrote at configure time and says which
# unit a path belongs to. Needs GRAPH (the graph file) and SOURCE_DIR (the source tree).
cmake_policy(VERSION 3.25)
foreach(var GRAPH SOURCE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "layering check: -D${var}=... is required")
  endif()
endforeach()
include(${GRAPH})
if(NOT WB_UNITS)
  message(FATAL_ERROR "layering check: ${GRAPH} declares no folder targets")
endif()

# The unit whose folder is the longest prefix of `path` (relative to the source tree), or "".
function(wb_owner_of path out)
  set(best "")
  set(best_length 0)
  foreach(unit ${WB_UNITS})
    set(dir "${WB_UNIT_${unit}_DIR}/")
    string(LENGTH "${dir}" length)
    string(FIND "${path}" "${dir}" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best ${unit})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The sources and headers that belong to `unit` (a subfolder that is a unit of its own is left
# out), relative to the source tree.
function(wb_files_of unit out)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${WB_UNIT_${unit}_DIR}/*.h
       ${SOURCE_DIR}/${WB_UNIT_${unit}_DIR}/*.cpp)
  set(own "")
  foreach(file ${files})
    wb_owner_of(${file} owner)
    if(owner STREQUAL unit)
      list(APPEND own ${file})
    endif()
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()
