# Run by ctest after a test executable's cases were listed (see tests/CMakeLists.txt): gives the
# cases of each test file that asks for it what ctest needs to run them beside others. Read when
# the tests run, so a rule added to a file counts without configuring again. A file asks on a line
# of its own, at the start of the line:
#   // ctest: real-time      its cases take the lock "real-time": no two such cases run at once.
#                            For cases that record or play on the shared test desktop, or count on
#                            a deadline that another real-time case beside them could make them miss.
#   // ctest: processors N   its cases keep N processors busy: ctest counts each as N jobs.
#   // ctest: processors all its cases keep every processor busy (an encoder, which sizes its
#                            threads by the processors it may use): each runs with nothing beside it.
# The rules apply to every suite the file declares (TEST, TEST_F, TEST_P, TYPED_TEST).
# Input: ZIVIDADAZ_RULE_SOURCES (the executable's test files), ZIVIDADAZ_RULE_TESTS (its cases as
# ctest names them) and ZIVIDADAZ_RULE_PREFIX (what ctest's names begin with).
set(zividadaz_real_time_suites "")
set(zividadaz_rule_suites "")
foreach(source IN LISTS ZIVIDADAZ_RULE_SOURCES)
  if(NOT EXISTS "${source}")
    continue()
  endif()
  file(STRINGS "${source}" directives REGEX "^// ctest: ")
  if(NOT directives)
    continue()
  endif()
  file(STRINGS "${source}" declarations REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([A-Za-z0-9_]+,")
  set(suites "")
  foreach(declaration IN LISTS declarations)
    string(REGEX MATCH "^[A-Z_]+\\(([A-Za-z0-9_]+)," _ "${declaration}")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endforeach()
  list(REMOVE_DUPLICATES suites)
  foreach(directive IN LISTS directives)
    if(directive MATCHES "^// ctest: real-time$")
      list(APPEND zividadaz_real_time_suites ${suites})
    elseif(directive MATCHES "^// ctest: processors ([1-9][0-9]*|all)$")
      set(processors "${CMAKE_MATCH_1}")
      if(processors STREQUAL "all")
        # ctest lowers a count above its -j to the -j.
        cmake_host_system_information(RESULT processors QUERY NUMBER_OF_LOGICAL_CORES)
      endif()
      foreach(suite IN LISTS suites)
        set(zividadaz_processors_${suite} ${processors})
      endforeach()
    else()
      message(WARNING "${source}: unknown test run rule '${directive}'")
      continue()
    endif()
    list(APPEND zividadaz_rule_suites ${suites})
  endforeach()
endforeach()
if(NOT zividadaz_rule_suites)
  return()
endif()

string(LENGTH "${ZIVIDADAZ_RULE_PREFIX}" prefix_length)
foreach(test IN LISTS ZIVIDADAZ_RULE_TESTS)
  # "Suite.Case", "Instances/Suite.Case/0" (TEST_P) or "Suite/0.Case" (TYPED_TEST).
  string(SUBSTRING "${test}" ${prefix_length} -1 name)
  string(REGEX MATCH "^[^.]+" suite_part "${name}")
  string(REPLACE "/" ";" pieces "${suite_part}")
  foreach(suite IN LISTS pieces)
    # list(FIND), not if(IN_LIST): ctest reads this file under no policy.
    list(FIND zividadaz_rule_suites "${suite}" ruled)
    if(ruled EQUAL -1)
      continue()
    endif()
    list(FIND zividadaz_real_time_suites "${suite}" real_time)
    if(NOT real_time EQUAL -1)
      set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK real-time)
    endif()
    if(DEFINED zividadaz_processors_${suite})
      set_tests_properties("${test}" PROPERTIES PROCESSORS ${zividadaz_processors_${suite}})
    endif()
    break()
  endforeach()
endforeach()
