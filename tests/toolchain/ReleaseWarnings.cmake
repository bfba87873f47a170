# The Release build prints no warning; the test build, where warnings are errors, holds part of it.
#
# Some warnings come only from the optimiser: GCC 12 at -O3 warned falsely of overflows in the
# standard library's string and vector code inlined into ours (a "0" put before a number's digits,
# a vector grown past the list it was made from). The test build does not optimise that far and
# never saw them. So where warnings are errors (VANTREL_WERROR, as in CI), the files that warned
# compile once more as the Release build compiles them (-O3, the same precompiled headers, the same
# batches of files), without the sanitizers and with -Werror, into objects that nothing links:
#   - release_warnings_rooms: the server room's computer and the number grid, which warned, and the
#     kit's twoDigits that replaced their copies;
#   - release_warnings_mediagen: the media generator's library in its batches (Generator.cpp warned
#     only in its batch);
#   - release_warnings_tests: one of the tests that warned (KitPiecesTest.cpp), for the tests'
#     headers and flags.
# About a minute and a half of compiling with an empty cache. Every other file (the other tests that
# warned among them) is checked by a Release build only: build one after changing such code.
#
#   vantrel_release_warnings(<name> LIKE <target> SOURCES <file>... [LINKS <target>...] [UNITY]
#                            [GOOGLETEST] [HEADERS <project header>...])
#
# LIKE: the target whose own include folders and definitions the files take; LINKS: the targets
# whose usage requirements they take (the library itself, or what a program links); UNITY,
# GOOGLETEST and HEADERS as that target compiles (vantrel_unity, vantrel_precompile).
separate_arguments(VANTREL_RELEASE_WARNING_FLAGS UNIX_COMMAND "${CMAKE_CXX_FLAGS_RELEASE}")

function(vantrel_release_warnings name)
  cmake_parse_arguments(ARG "UNITY;GOOGLETEST" "LIKE" "SOURCES;LINKS;HEADERS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${ARG_LIKE},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${ARG_LIKE},COMPILE_DEFINITIONS>)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  # In place of the build's own options (sanitizers, -O1): the Release build's, and no debug
  # information (the Debug build type's -g comes first), which only costs time here.
  set(options ${VANTREL_RELEASE_WARNING_FLAGS} ${VANTREL_WARNINGS} -Werror
              ${VANTREL_LINKER_COMPILE_OPTIONS} -g0)
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${options}")
  if(ARG_GOOGLETEST)
    vantrel_precompile(${name} GOOGLETEST HEADERS ${ARG_HEADERS})
  else()
    vantrel_precompile(${name} HEADERS ${ARG_HEADERS})
  endif()
  if(ARG_UNITY)
    vantrel_unity(${name})
  endif()
endfunction()

if(VANTREL_WERROR)
  vantrel_release_warnings(release_warnings_rooms LIKE vantrel_rooms LINKS vantrel_rooms
    SOURCES ${CMAKE_SOURCE_DIR}/src/rooms/serverroom/ServerRoomPal.cpp
            ${CMAKE_SOURCE_DIR}/src/rooms/containment/ContainmentUlam.cpp
            ${CMAKE_SOURCE_DIR}/src/rooms/kit/TwoDigits.cpp
    HEADERS ${VANTREL_PCH_ROOM_HEADERS})
  # The library's sources in the library's order, so that the batches are the library's.
  file(GLOB mediagen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/mediagen/src/*.cpp)
  list(REMOVE_ITEM mediagen_sources ${CMAKE_SOURCE_DIR}/tools/mediagen/src/main.cpp)
  vantrel_release_warnings(release_warnings_mediagen LIKE mediagen_lib LINKS mediagen_lib UNITY
    SOURCES ${mediagen_sources})
  vantrel_release_warnings(release_warnings_tests LIKE unit_tests GOOGLETEST
    LINKS $<TARGET_PROPERTY:unit_tests,LINK_LIBRARIES>
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/KitPiecesTest.cpp HEADERS ${VANTREL_PCH_TEST_HEADERS})
endif()
