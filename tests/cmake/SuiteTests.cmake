# One ctest test per GoogleTest suite of a test program: `ctest -R '^LobbyRig$'` runs a suite. The
# tests of a suite run in one process, one after the other, so they share what the process keeps
# (stand-in media decoded once: platform::DecodedMedia), while each test still sets up its own
# game. The suites are listed when ctest starts, again after every rebuild of the program.
#
#   vantrel_add_suite_tests(<target> [LABELS <label>...] [ENVIRONMENT <NAME=value>...] [COST <n>])
#
# COST: ctest starts the costlier tests first (until it has timings of its own, which a clean
# checkout lacks), so that a long suite does not run alone at the end.
function(vantrel_add_suite_tests target)
  cmake_parse_arguments(ARG "" "COST" "LABELS;ENVIRONMENT" ${ARGN})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  # Each value a bracket argument, so that its list (a;b) stays one argument in the ctest script.
  set(properties " WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]")
  foreach(property LABELS ENVIRONMENT COST)
    if(ARG_${property})
      string(APPEND properties " ${property} [==[${ARG_${property}}]==]")
    endif()
  endforeach()
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(binary [==[$<TARGET_FILE:${target}>]==])
set(list_file [==[${list_file}]==])
if(NOT EXISTS \"\${binary}\")
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS \"\${list_file}\" OR NOT \"\${list_file}\" IS_NEWER_THAN \"\${binary}\")
  include([==[${CMAKE_SOURCE_DIR}/tests/cmake/ListSuites.cmake]==])
  vantrel_list_suites(\"\${binary}\" \"\${list_file}\" [==[${CMAKE_CURRENT_BINARY_DIR}]==])
endif()
include(\"\${list_file}\")
if(vantrel_suites)
  set_tests_properties(\${vantrel_suites} PROPERTIES${properties})
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
