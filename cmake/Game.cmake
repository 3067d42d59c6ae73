# Helpers every game folder uses.
#
#   add_game(NAME SOURCES a.cpp ... LIBS dep::sdl ...)
#       The program NAME, written into build/run/NAME/ together with the
#       assets that `assetgen NAME` makes there (tools/assetgen/NAME.cpp).
#
#   add_game_test(NAME SOURCES ... LIBS ... [LABELS l ...] [WORKING_DIRECTORY d])
#       A GoogleTest program (with gtest_main) registered with ctest,
#       label "unit" plus any given. Label "tsan" also puts it in ./test --tsan.
#
#   add_e2e_test(GAME SCRIPT script.py [TIMEOUT seconds])
#       An end-to-end test run by tests/e2e/harness.py, label "e2e". These
#       run one at a time (each under its own Xvfb), beside the unit tests:
#       software GL on a small machine keeps games honest about timing only
#       when they do not share the processor with another game.

set(GAME_RUN_ROOT "${CMAKE_BINARY_DIR}/run")
set(E2E_ARTIFACT_ROOT "${CMAKE_BINARY_DIR}/e2e")
set(_test_env_common
  "SDL_AUDIODRIVER=dummy"
  "LIBGL_ALWAYS_SOFTWARE=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1"
  "PYTHONUNBUFFERED=1")
set(TEST_ENVIRONMENT ${_test_env_common} "ASAN_OPTIONS=detect_leaks=1")
# Whole programs unload the GL driver before the leak check runs, which leaves
# its allocations without a name to suppress; leaks are checked by the unit
# tests instead.
set(E2E_ENVIRONMENT ${_test_env_common} "ASAN_OPTIONS=detect_leaks=0")

if(NOT TARGET tsan_tests)
  add_custom_target(tsan_tests)
endif()

function(add_game_assets name)
  set(dir "${GAME_RUN_ROOT}/${name}")
  set(stamp "${dir}/.assets-stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND assetgen "${name}" "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS assetgen
    COMMENT "Making the assets of ${name}"
    VERBATIM)
  add_custom_target(${name}_assets DEPENDS "${stamp}")
endfunction()

function(add_game name)
  cmake_parse_arguments(G "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${G_SOURCES})
  target_link_libraries(${name} PRIVATE ${G_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${GAME_RUN_ROOT}/${name}")
  add_game_assets(${name})
  add_dependencies(${name} ${name}_assets)
endfunction()

function(add_game_test name)
  cmake_parse_arguments(T "" "WORKING_DIRECTORY" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  # In the sanitizer build a test's own sources (assertion macros, fixtures)
  # are compiled unoptimised: three to four times quicker to build, still
  # fully checked, while the code they test keeps its -O1.
  if(CMAKE_BUILD_TYPE STREQUAL "Asan")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${T_WORKING_DIRECTORY}")
  set_tests_properties(${name} PROPERTIES
    LABELS "unit;${T_LABELS}"
    ENVIRONMENT "${TEST_ENVIRONMENT}"
    TIMEOUT 600)
  if("tsan" IN_LIST T_LABELS)
    add_dependencies(tsan_tests ${name})
  endif()
endfunction()

function(add_e2e_test game)
  cmake_parse_arguments(E "" "SCRIPT;TIMEOUT;NAME" "" ${ARGN})
  if(NOT E_TIMEOUT)
    set(E_TIMEOUT 300)
  endif()
  if(NOT E_NAME)
    set(E_NAME e2e_${game})
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_filename_component(script "${E_SCRIPT}" ABSOLUTE)
  add_test(NAME ${E_NAME} COMMAND "${Python3_EXECUTABLE}" "${script}")
  set_tests_properties(${E_NAME} PROPERTIES
    LABELS "e2e"
    TIMEOUT ${E_TIMEOUT}
    RESOURCE_LOCK e2e_software_gl
    ENVIRONMENT "${E2E_ENVIRONMENT};PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e;E2E_GAME=${game};E2E_RUN_DIR=${GAME_RUN_ROOT}/${game};E2E_PROGRAM=$<TARGET_FILE:${game}>;E2E_ARTIFACTS=${E2E_ARTIFACT_ROOT}/${E_NAME};E2E_TIMEOUT=${E_TIMEOUT}")
endfunction()
