# Fails when PROGRAM lists a case that FILTER (the negation of every test file's suites) lets
# through: a case declared in a way TestRunRules.cmake does not read would otherwise never run.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=${FILTER}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its cases (${result}):\n${listing}")
endif()
# The listing names a suite ("Suite.") on a line of its own, then each of its cases indented.
string(REGEX MATCHALL "\n  [^\n]+" cases "\n${listing}")
if(cases)
  message(FATAL_ERROR "No test file's test runs these cases of ${PROGRAM} (declare them with "
    "TEST, TEST_F, TEST_P or TYPED_TEST at the start of a line):\n${listing}")
endif()
