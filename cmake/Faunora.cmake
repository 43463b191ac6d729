# Shared build helpers for every Faunora folder.

set(FAUNORA_WARNINGS -Wall -Wextra)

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

# faunora_test(<name> SOURCES ... DEPS ...)
# A GoogleTest executable; every test runs headless with its own user folder.
function(faunora_test name)
  if(NOT FAUNORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${name} PRIVATE ${FAUNORA_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    FAUNORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    FAUNORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    FAUNORA_DATA_DIR="${FAUNORA_DATA_DIR}")
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The environment goes through env(1): a list-valued ENVIRONMENT property is
  # split on its semicolons by gtest_discover_tests and keeps only the first entry.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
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
  target_compile_definitions(${name} PRIVATE FAUNORA_DATA_DIR="${FAUNORA_DATA_DIR}")
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# faunora_content_part(<name> GENERATOR <exe target> [SOURCE_DIRS dirs...] [ARGS ...])
# Runs one content generator into DATA/. It reruns only when the generator or a
# file under one of SOURCE_DIRS (relative to content/) changes. Every part hangs
# under the "content" target, which the game and the tests depend on.
function(faunora_content_part name)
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
