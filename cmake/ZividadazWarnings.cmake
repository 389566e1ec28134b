# Strict warnings for our own targets only; third-party headers come in as system includes.
function(zividadaz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports out-of-bounds copies inside libstdc++'s own std::string code once that code
    # reaches us through a precompiled header (no longer a system header there): false positives.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
  endif()
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A batched file is no longer the main file, so GCC takes a type of an anonymous namespace
    # used in a class of the same file for one shared through a header: a false positive here
    # (the per-file build keeps the check).
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(ZIVIDADAZ_ASAN OR ZIVIDADAZ_TSAN)
    # Sanitizer instrumentation defeats GCC's flow analysis inside libstdc++ (std::function, regex).
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()
