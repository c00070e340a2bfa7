# Read by ctest before it runs (see tests/CMakeLists.txt): one ctest entry per suite of the test
# binary, run as `lexo_tests --gtest_filter=Suite.*`.  A process per test costs its start-up each
# time (more than a second under the sanitizers), a process per suite once per suite; the tests of
# a suite share the process and must leave no window, singleton or setting behind.
# Set by the including file: LEXO_TEST_BINARY, LEXO_TEST_DIR, LEXO_SOUND_SUITES and
# LEXO_SCALED_SUITES (lists of "Suite.*"), LEXO_SCALED_SCREEN, LEXO_SUITE_TIMEOUT, LEXO_TEST_DESKTOPS
# and LEXO_DESKTOP_WALK (the filter of the window contract's walk, run once more on each desktop).
# A scaled suite runs a second time as "<Suite>At150" with the toolkit's scale at 150 %, on the
# offscreen screen LEXO_SCALED_SCREEN describes.
if(NOT EXISTS "${LEXO_TEST_BINARY}")
  message(FATAL_ERROR "the test binary ${LEXO_TEST_BINARY} is not built (scripts/build --target lexo_tests)")
endif()
execute_process(COMMAND "${LEXO_TEST_BINARY}" --gtest_list_tests
                WORKING_DIRECTORY "${LEXO_TEST_DIR}"
                OUTPUT_VARIABLE lexo_listing ERROR_VARIABLE lexo_listing_errors
                RESULT_VARIABLE lexo_listing_rc)
if(NOT lexo_listing_rc EQUAL 0)
  message(FATAL_ERROR "${LEXO_TEST_BINARY} --gtest_list_tests failed (${lexo_listing_rc}):\n"
                      "${lexo_listing}\n${lexo_listing_errors}")
endif()
string(REPLACE ";" "\\;" lexo_listing "${lexo_listing}")
string(REPLACE "\n" ";" lexo_lines "${lexo_listing}")
# Suites start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."); their
# tests are indented.  A suite's number of tests is its cost, so that without the times of an
# earlier run (a fresh clone) ctest starts the large suites first instead of ending on one.
set(lexo_suites "")
foreach(lexo_line IN LISTS lexo_lines)
  if(lexo_line MATCHES "^([^ #]+)\\.")
    set(lexo_suite "${CMAKE_MATCH_1}")
    list(APPEND lexo_suites "${lexo_suite}")
    set("lexo_count_${lexo_suite}" 0)
  elseif(lexo_line MATCHES "^  [^ ]" AND DEFINED lexo_suite)
    math(EXPR "lexo_count_${lexo_suite}" "${lexo_count_${lexo_suite}} + 1")
  endif()
endforeach()
foreach(lexo_suite IN LISTS lexo_suites)
  list(FIND LEXO_SOUND_SUITES "${lexo_suite}.*" lexo_sound_at)
  if(lexo_sound_at GREATER -1)
    add_test("${lexo_suite}" "${LEXO_TEST_BINARY}" "--gtest_filter=${lexo_suite}.*")
    set_tests_properties("${lexo_suite}" PROPERTIES LABELS sound)
  else()
    add_test("${lexo_suite}" "${LEXO_TEST_BINARY}" "--gtest_filter=${lexo_suite}.*" --lexo-not-a-sound-test)
  endif()
  set_tests_properties("${lexo_suite}" PROPERTIES
    WORKING_DIRECTORY "${LEXO_TEST_DIR}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT "${LEXO_SUITE_TIMEOUT}"
    COST "${lexo_count_${lexo_suite}}")
endforeach()
foreach(lexo_suite IN LISTS lexo_suites)
  list(FIND LEXO_SCALED_SUITES "${lexo_suite}.*" lexo_scaled_at)
  if(lexo_scaled_at GREATER -1)
    list(FIND LEXO_SOUND_SUITES "${lexo_suite}.*" lexo_sound_at)
    if(lexo_sound_at GREATER -1)
      add_test("${lexo_suite}At150" "${LEXO_TEST_BINARY}" "--gtest_filter=${lexo_suite}.*")
      set_tests_properties("${lexo_suite}At150" PROPERTIES LABELS sound)
    else()
      add_test("${lexo_suite}At150" "${LEXO_TEST_BINARY}" "--gtest_filter=${lexo_suite}.*" --lexo-not-a-sound-test)
    endif()
    set_tests_properties("${lexo_suite}At150" PROPERTIES
      WORKING_DIRECTORY "${LEXO_TEST_DIR}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${LEXO_SCALED_SCREEN};QT_SCALE_FACTOR=1.5"
      TIMEOUT "${LEXO_SUITE_TIMEOUT}"
      COST "${lexo_count_${lexo_suite}}")
  endif()
endforeach()
# The window contract's walk on each test desktop: the same tests, shown by the window system of
# that desktop (LEXO_TEST_DESKTOP, see tests/TestDesktop.h).
foreach(lexo_desktop IN LISTS LEXO_TEST_DESKTOPS)
  set(lexo_entry "WindowContractOn_${lexo_desktop}")
  string(REGEX REPLACE "\\.\\*.*$" "" lexo_walk_suite "${LEXO_DESKTOP_WALK}")
  list(FIND LEXO_SOUND_SUITES "${lexo_walk_suite}.*" lexo_sound_at)
  if(lexo_sound_at GREATER -1)
    add_test("${lexo_entry}" "${LEXO_TEST_BINARY}" "--gtest_filter=${LEXO_DESKTOP_WALK}")
    set_tests_properties("${lexo_entry}" PROPERTIES LABELS sound)
  else()
    add_test("${lexo_entry}" "${LEXO_TEST_BINARY}" "--gtest_filter=${LEXO_DESKTOP_WALK}" --lexo-not-a-sound-test)
  endif()
  set_tests_properties("${lexo_entry}" PROPERTIES
    WORKING_DIRECTORY "${LEXO_TEST_DIR}"
    ENVIRONMENT "LEXO_TEST_DESKTOP=${lexo_desktop}"
    TIMEOUT "${LEXO_SUITE_TIMEOUT}")
endforeach()
