# Read by ctest when it starts (see tests/CMakeLists.txt): declares one test per test file of a
# program, which runs that file's cases in one process, with the rules the file asks for. Loading a
# test program (Qt, FFmpeg and some 160 shared libraries) costs about a third of a second, more than
# most cases take: one process per file rather than per case. Read when the tests run, so a case,
# a suite or a rule added to a file counts without configuring again. A file asks on a line of its
# own, at the start of the line:
#   // ctest: real-time      it takes the lock "real-time": no two such files run at once. For
#                            cases that record or play on the shared test desktop, or count on a
#                            deadline that another real-time case beside them could make them miss.
#   // ctest: processors N   its cases keep N processors busy: ctest counts it as N jobs.
#   // ctest: processors all its cases keep every processor busy (an encoder, which sizes its
#                            threads by the processors it may use): it runs with nothing beside it.
# A file's cases are those of the suites it declares (TEST, TEST_F, TEST_P, TYPED_TEST); one more
# test, "<prefix>EveryCaseIsInATestFile", fails if the program has a case no file's test runs.
# Input: ZIVIDADAZ_RULE_PROGRAM (the test program), ZIVIDADAZ_RULE_SOURCES (its files),
# ZIVIDADAZ_RULE_PREFIX (what the tests' names begin with), ZIVIDADAZ_RULE_LABEL,
# ZIVIDADAZ_RULE_CMAKE (cmake, for the last check) and ZIVIDADAZ_RULE_CHECK (CasesOutsideTestFiles.cmake).
set(zividadaz_all_filters "")
foreach(source IN LISTS ZIVIDADAZ_RULE_SOURCES)
  if(NOT EXISTS "${source}")
    continue()
  endif()
  # Matched in the whole text, not line by line: a CMake list of lines glues a line with an
  # unbalanced "[" to the lines after it.
  file(READ "${source}" text)
  string(REGEX MATCHALL "\n(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([A-Za-z0-9_]+," declarations "\n${text}")
  if(NOT declarations)
    continue()
  endif()
  list(LENGTH declarations cases)
  set(suites "")
  foreach(declaration IN LISTS declarations)
    string(REGEX MATCH "^\n[A-Z_]+\\(([A-Za-z0-9_]+)," _ "${declaration}")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endforeach()
  list(REMOVE_DUPLICATES suites)
  # "Suite.Case", "Instances/Suite.Case/0" (TEST_P) and "Suite/0.Case" (TYPED_TEST).
  set(filter "")
  foreach(suite IN LISTS suites)
    list(APPEND filter "${suite}.*" "*/${suite}.*" "${suite}/*")
  endforeach()
  list(APPEND zividadaz_all_filters ${filter})
  list(JOIN filter ":" filter)
  get_filename_component(stem "${source}" NAME_WE)
  set(test "${ZIVIDADAZ_RULE_PREFIX}${stem}")
  add_test("${test}" "${ZIVIDADAZ_RULE_PROGRAM}" "--gtest_filter=${filter}")
  # A minute a case, and never less than a slow case alone used to get.
  math(EXPR timeout "${cases} * 60")
  if(timeout LESS 300)
    set(timeout 300)
  endif()
  set_tests_properties("${test}" PROPERTIES LABELS "${ZIVIDADAZ_RULE_LABEL}" TIMEOUT ${timeout})

  string(REGEX MATCHALL "\n// ctest: [^\n]*" directives "\n${text}")
  foreach(directive IN LISTS directives)
    string(STRIP "${directive}" directive)
    if(directive MATCHES "^// ctest: real-time$")
      set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK real-time)
    elseif(directive MATCHES "^// ctest: processors ([1-9][0-9]*|all)$")
      set(processors "${CMAKE_MATCH_1}")
      if(processors STREQUAL "all")
        # ctest lowers a count above its -j to the -j.
        cmake_host_system_information(RESULT processors QUERY NUMBER_OF_LOGICAL_CORES)
      endif()
      set_tests_properties("${test}" PROPERTIES PROCESSORS ${processors})
    else()
      message(WARNING "${source}: unknown test run rule '${directive}'")
    endif()
  endforeach()
endforeach()

set(test "${ZIVIDADAZ_RULE_PREFIX}EveryCaseIsInATestFile")
list(JOIN zividadaz_all_filters ":" filter)
add_test("${test}" "${ZIVIDADAZ_RULE_CMAKE}" "-DPROGRAM=${ZIVIDADAZ_RULE_PROGRAM}" "-DFILTER=-${filter}"
  -P "${ZIVIDADAZ_RULE_CHECK}")
set_tests_properties("${test}" PROPERTIES LABELS "${ZIVIDADAZ_RULE_LABEL}" TIMEOUT 120)
