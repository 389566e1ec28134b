# Runs cmake/CheckLayers.cmake over one of the small engine/ or app/ trees next to this file and fails
# unless it answers as expected: a clean tree passes; a tree with a planted fault fails and names
# the file and its true line.
# Usage: cmake -DCHECK=<CheckLayers.cmake> -DROOT=<tree> [-DTREE=engine|app] [-DEXPECT=<file:line: message>]
#   -P ExpectLayering.cmake
if(NOT DEFINED TREE)
  set(TREE engine)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${ROOT} -DTREE=${TREE} -P "${CHECK}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT DEFINED EXPECT)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the clean tree ${ROOT} failed the check:\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed ${ROOT}, whose fault is '${EXPECT}':\n${output}")
endif()
string(FIND "${output}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check failed ${ROOT} without naming '${EXPECT}':\n${output}")
endif()
