# The sources of a QML module split into a folder per role: appends each folder's .cpp and .h
# files to `<prefix>_SOURCES`, its qml/*.qml files (relative to the current source folder) to
# `<prefix>_QML`, and the folder itself to `<prefix>_INCLUDES`, since the generated type
# registration includes the headers by their bare names.
function(zividadaz_module_folders prefix)
  set(sources_out ${${prefix}_SOURCES})
  set(qml_out ${${prefix}_QML})
  set(includes_out ${${prefix}_INCLUDES})
  foreach(folder IN LISTS ARGN)
    file(GLOB sources CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
    file(GLOB qml CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/qml/*.qml")
    list(APPEND sources_out ${sources})
    list(APPEND qml_out ${qml})
    list(APPEND includes_out "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  endforeach()
  set(${prefix}_SOURCES ${sources_out} PARENT_SCOPE)
  set(${prefix}_QML ${qml_out} PARENT_SCOPE)
  set(${prefix}_INCLUDES ${includes_out} PARENT_SCOPE)
endfunction()
