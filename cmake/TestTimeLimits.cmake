# Every test has a time limit, so that a hung test fails CI with its name instead of holding it
# until CI's own limit. The limits stand well above the longest runs measured on a busy two-core
# machine under the sanitizers (CI's test build; scripts/run-tests-under-load.sh pinned to two
# cores) and far below CI's own: a hang costs CI minutes, not its whole run.
#
# Each test is handed its limit (QUORVEL_TEST_TIME_LIMIT, seconds): a GoogleTest binary ends a
# test still running there with its name and what it waits for (tests/support/TimeLimit.h), the
# fuzz targets' plain driver and the script cases' runner with the input they were at. CTest's
# own TIMEOUT comes a little later, for whatever cannot end itself.

# The limit of every test that names no longer one.
set(QUORVEL_TEST_TIME_LIMIT 300)
# How much longer CTest waits before it stops a test itself.
set(QUORVEL_TEST_STOP_AFTER 30)
# No test's limit goes past this (every_test_has_a_time_limit checks): a fraction of CI's 90
# minutes, so that even the longest limit leaves CI's run time to report.
set(QUORVEL_TEST_LONGEST_LIMIT 1200)

# The properties that give a test `seconds` as its limit.
function(quorvel_time_limit_properties out seconds)
  math(EXPR stop "${seconds} + ${QUORVEL_TEST_STOP_AFTER}")
  set(${out} TIMEOUT ${stop} ENVIRONMENT_MODIFICATION "QUORVEL_TEST_TIME_LIMIT=set:${seconds}" PARENT_SCOPE)
endfunction()

# The tests of the GoogleTest binary `target` (discovered when it is built) whose names match the
# regular expression `pattern` get `seconds` as their limit instead: the longest ones, where they
# were measured. Call it after the target's gtest_discover_tests, in the same folder.
function(quorvel_longer_time_limit target pattern seconds)
  get_property(count DIRECTORY PROPERTY quorvel_longer_limits)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(DIRECTORY PROPERTY quorvel_longer_limits ${count})
  quorvel_time_limit_properties(properties ${seconds})
  list(JOIN properties " " joined)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_time_limit_${count}.cmake")
  # Runs in CTest after the discovered tests are defined, which leave their names in <target>_TESTS.
  file(WRITE "${file}"
       "foreach(test IN LISTS ${target}_TESTS)\n"
       "  if(test MATCHES [=[${pattern}]=])\n"
       "    set_tests_properties(\"\${test}\" PROPERTIES ${joined})\n"
       "  endif()\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# Every test added with add_test in this folder so far (the script cases, the fuzz replays, the
# boundary probes, ...) that has no limit of its own gets the usual one. Call it at the end of each
# folder that adds tests with add_test; the test every_test_has_a_time_limit finds one left out.
function(quorvel_limit_plain_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  quorvel_time_limit_properties(properties ${QUORVEL_TEST_TIME_LIMIT})
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(NOT limit)
      set_tests_properties(${test} PROPERTIES ${properties})
    endif()
  endforeach()
endfunction()
