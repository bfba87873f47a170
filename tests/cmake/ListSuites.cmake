# Run by ctest (see SuiteTests.cmake): writes a ctest script with one test per suite of a GoogleTest
# program, running the suite's tests in one process; `vantrel_suites` lists their names.
function(vantrel_list_suites binary list_file working_dir)
  execute_process(COMMAND "${binary}" --gtest_list_tests
                  WORKING_DIRECTORY "${working_dir}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot list the tests of ${binary} (${result}):\n${listing}${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "set(vantrel_suites)\n")
  foreach(line IN LISTS lines)
    # A suite's line is not indented and ends with a dot (a comment may follow: "Suite.  # ...").
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND script
        "add_test([==[${suite}]==] [==[${binary}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "list(APPEND vantrel_suites [==[${suite}]==])\n")
    endif()
  endforeach()
  file(WRITE "${list_file}" "${script}")
endfunction()
