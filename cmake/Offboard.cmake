# Shared build helpers: one static library per subsystem folder, warnings on.

function(offboard_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(OFFBOARD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# offboard_library(NAME name [DIRS dir...] [EXCLUDE_DIRS dir...] [DEPS target...] [PRIVATE_DEPS target...])
# Globs *.cpp under each DIRS entry (default: the current source dir) so that
# adding a file never needs a CMake edit. DEPS are the libraries whose headers
# this one's headers include; PRIVATE_DEPS those only its sources use.
#
# A library's include path holds its own folder and nothing else (a link
# build/include/<folder>/<folder> to src/<folder>), and it sees another
# library's headers only by linking it, so an include of a library that is
# not a dependency fails to compile.
function(offboard_library)
  cmake_parse_arguments(ARG "" "NAME" "DIRS;EXCLUDE_DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE_DIRS})
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  add_library(${ARG_NAME} STATIC ${sources})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(include_root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${include_root})
  if(NOT EXISTS ${include_root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${ARG_NAME} PUBLIC ${include_root})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  offboard_warnings(${ARG_NAME})
endfunction()

# offboard_test(NAME name DIR dir [DEPS target...]) -- one GoogleTest
# executable per tests/ folder, from every *.cpp in it.
function(offboard_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} offboard_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    OFFBOARD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    OFFBOARD_BINARY_DIR="${CMAKE_BINARY_DIR}"
    OFFBOARD_CONTENT_DIR="${OFFBOARD_CONTENT_DIR}")
  offboard_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
