# Shared build helpers for every Faunora folder.

set(FAUNORA_WARNINGS -Wall -Wextra)

# In the sanitizer build, a program keeps its shared libraries loaded until it
# ends (see cmake/keep_libraries_loaded.cpp); elsewhere this does nothing.
function(faunora_keep_libraries_loaded target)
  if(FAUNORA_SANITIZE OR FAUNORA_FUZZ)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/keep_libraries_loaded.cpp)
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
endfunction()

# faunora_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included as "<folder>/<file>.h" from src/.
function(faunora_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${FAUNORA_WARNINGS})
  if(FAUNORA_LOG)
    target_compile_definitions(${name} PUBLIC FAUNORA_LOG=1)
  endif()
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
endfunction()

# Tests are compiled with light optimisation (-Og): most of a test file is
# GoogleTest macros, which take long to optimise and gain nothing from it. The
# game's libraries keep the build type's flags, so tests still run the code as
# it ships.
set(FAUNORA_TEST_OPTIONS ${FAUNORA_WARNINGS} -Og)
# Under the sanitizers, test files skip the alignment check: GoogleTest's
# EXPECT_EQ(GameState.money, 0) binds a reference to a field of a packed record
# (the records are saved raw, so they stay packed), which is harmless on the
# machines we build for but would stop every such test. The game's own code
# keeps the check.
if(FAUNORA_SANITIZE)
  list(APPEND FAUNORA_TEST_OPTIONS -fno-sanitize=alignment)
endif()

# Every test runs headless with its own user folder; under the sanitizers the
# first report stops the program with a stack trace.
set(FAUNORA_TEST_ENV
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home
  ${FAUNORA_SANITIZE_ENV})

# The paths a test or benchmark needs (source, build and DATA/ folders, built
# programs) come from faunora_build_paths; cmake/build_paths.h is included
# first (through the precompiled header in tests) so that the FAUNORA_*_DIR
# names work in every file.
function(faunora_use_build_paths target)
  target_link_libraries(${target} PRIVATE faunora_build_paths)
endfunction()

# faunora_test(<name> SOURCES ... DEPS ...)
# A GoogleTest executable; every test runs headless with its own user folder.
# All tests share one precompiled GoogleTest header (faunora_test_pch), which
# works because they are all compiled with the same options.
function(faunora_test name)
  if(NOT FAUNORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  # A test program of several files is compiled as one unit, a file that
  # includes them all: each header is then parsed once, not once per file. It
  # names them relative to itself (not as absolute paths) so that the compile
  # does not depend on where the checkout lives and ccache still hits in a
  # fresh clone. Test files of one program must not define the same names.
  set(sources ${T_SOURCES})
  list(LENGTH T_SOURCES count)
  if(count GREATER 1)
    set(unity "// Written by faunora_test(): the files of ${name}, compiled as one.\n")
    foreach(source ${T_SOURCES})
      get_filename_component(source ${source} ABSOLUTE)
      file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR} ${source})
      string(APPEND unity "#include \"${relative}\"\n")
    endforeach()
    set(unity_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_all.cpp)
    file(CONFIGURE OUTPUT ${unity_file} CONTENT "${unity}")
    set_source_files_properties(${T_SOURCES} PROPERTIES HEADER_FILE_ONLY ON)
    list(PREPEND sources ${unity_file})
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${name} PRIVATE ${FAUNORA_TEST_OPTIONS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  faunora_use_build_paths(${name})
  target_precompile_headers(${name} REUSE_FROM faunora_test_pch)
  faunora_keep_libraries_loaded(${name})
  # The environment goes through env(1): a list-valued ENVIRONMENT property is
  # split on its semicolons by gtest_discover_tests and keeps only the first entry.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${FAUNORA_TEST_ENV}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
endfunction()

# faunora_add_test(NAME <name> COMMAND <program> ... [add_test options])
# A test that runs a program, with the same headless environment and sanitizer
# options as the GoogleTest executables.
function(faunora_add_test)
  cmake_parse_arguments(A "" "NAME" "" ${ARGN})
  add_test(${ARGN})
  set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "${FAUNORA_TEST_ENV}")
endfunction()

# The precompiled header every test reuses: GoogleTest, the heaviest standard
# headers the tests include, and the build's paths.
function(faunora_test_support)
  if(NOT FAUNORA_BUILD_TESTS)
    return()
  endif()
  add_library(faunora_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_compile_options(faunora_test_pch PRIVATE ${FAUNORA_TEST_OPTIONS})
  target_link_libraries(faunora_test_pch PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_precompile_headers(faunora_test_pch PRIVATE
    <gtest/gtest.h> <filesystem> <fstream> <string> <vector> ${PROJECT_SOURCE_DIR}/cmake/build_paths.h)
endfunction()

# faunora_bench(<name> SOURCES ... DEPS ...)
function(faunora_bench name)
  if(NOT FAUNORA_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_options(${name} PRIVATE ${FAUNORA_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  faunora_use_build_paths(${name})
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/cmake/build_paths.h)
endfunction()

# faunora_content_part(<name> GENERATOR <exe target> [SOURCE_DIRS dirs...] [ARGS ...])
# Runs one content generator into DATA/. It reruns only when the generator or a
# file under one of SOURCE_DIRS (relative to content/) changes. Every part hangs
# under the "content" target, which the game and the tests depend on.
# With FAUNORA_BUILD_CONTENT off it does nothing: DATA/ then comes from FAUNORA_DATA_DIR.
function(faunora_content_part name)
  if(NOT FAUNORA_BUILD_CONTENT)
    return()
  endif()
  cmake_parse_arguments(P "" "GENERATOR" "SOURCE_DIRS;ARGS" ${ARGN})
  set(deps)
  foreach(d ${P_SOURCE_DIRS})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/${d}/*)
    list(APPEND deps ${files})
  endforeach()
  set(stamp ${CMAKE_BINARY_DIR}/content-stamps/${name}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND $<TARGET_FILE:${P_GENERATOR}> --content ${PROJECT_SOURCE_DIR}/content --out ${FAUNORA_DATA_DIR} ${P_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${P_GENERATOR} ${deps}
    COMMENT "Generating content: ${name}"
    VERBATIM)
  add_custom_target(content_${name} ALL DEPENDS ${stamp})
  add_dependencies(content content_${name})
endfunction()
