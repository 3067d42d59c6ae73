# Fuzz targets of the readers of outside files.
#
#   add_fuzz_target(NAME
#       SOURCES target.cpp ...      defines LLVMFuzzerTestOneInput
#       [LIBS lib ...]              what the target links (e.g. GAME_core)
#       [SEEDS file-or-folder ...]  seed inputs; relative paths are taken from
#                                   the calling folder, run-folder assets as
#                                   ${GAME_RUN_ROOT}/GAME/...
#       [DEPENDS target ...]        targets that make the seeds (GAME_assets)
#       [MALLOC_LIMIT_MB n]         largest allocation one input may ask for
#                                   (default 64)
#       [MAX_LEN bytes])            longest input ./fuzz makes (default: the
#                                   largest seed, at least 4096, at most 1 MB)
#
# The program is fuzz_NAME. Files in tests/fuzz/regressions/NAME/ (inputs that
# once broke the reader) are replayed with the seeds.
#
# Normal builds (gcc, Asan or RelWithDebInfo): fuzz_NAME is the target linked
# with tests/fuzz/replay_main.cpp, and ctest runs it as fuzz_NAME (label
# "fuzz") over every seed and regression file once, with the allocation and
# time limits of the replay driver.
#
# Fuzz build (clang, -DFUZZING=ON, made by ./fuzz in build/fuzz): fuzz_NAME is
# a libFuzzer program. The game libraries are compiled with
# -fsanitize=fuzzer-no-link,address,undefined (./fuzz sets the flags); the
# target is linked with -fsanitize=fuzzer. Each target leaves its seed list in
# build/fuzz/fuzz_targets/NAME.seeds for ./fuzz.

include_guard(GLOBAL)

option(FUZZING "Build the fuzz targets as libFuzzer programs (clang)" OFF)

set(FUZZ_SOURCE_DIR "${CMAKE_SOURCE_DIR}/tests/fuzz")
set(FUZZ_REGRESSION_ROOT "${FUZZ_SOURCE_DIR}/regressions")
set(FUZZ_MANIFEST_DIR "${CMAKE_BINARY_DIR}/fuzz_targets")
# Made afresh at each configure, so a target that is gone leaves nothing.
file(REMOVE_RECURSE "${FUZZ_MANIFEST_DIR}")
file(MAKE_DIRECTORY "${FUZZ_MANIFEST_DIR}")

if(NOT TARGET fuzz_targets)
  add_custom_target(fuzz_targets)
endif()

# The replay driver, compiled once for every target. Its default allocation
# limit is 64 MB; ctest gives each target its own with -malloc_limit_mb.
if(NOT FUZZING AND NOT TARGET fuzz_replay_main)
  add_library(fuzz_replay_main OBJECT "${FUZZ_SOURCE_DIR}/replay_main.cpp")
endif()

# The replay runs under the same sanitizer settings as the unit tests.
set(FUZZ_TEST_ENVIRONMENT ${TEST_ENVIRONMENT})

function(add_fuzz_target name)
  cmake_parse_arguments(F "" "MALLOC_LIMIT_MB;MAX_LEN" "SOURCES;LIBS;SEEDS;DEPENDS" ${ARGN})
  if(NOT F_SOURCES)
    message(FATAL_ERROR "add_fuzz_target(${name}): no SOURCES")
  endif()
  if(NOT F_MALLOC_LIMIT_MB)
    set(F_MALLOC_LIMIT_MB 64)
  endif()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 0)
  endif()

  set(seeds "")
  foreach(seed ${F_SEEDS})
    get_filename_component(seed "${seed}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND seeds "${seed}")
  endforeach()
  set(regressions "${FUZZ_REGRESSION_ROOT}/${name}")

  set(exe fuzz_${name})
  if(FUZZING)
    add_executable(${exe} ${F_SOURCES})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${exe} ${F_SOURCES} $<TARGET_OBJECTS:fuzz_replay_main>)
  endif()
  target_link_libraries(${exe} PRIVATE ${F_LIBS})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzzers")
  if(F_DEPENDS)
    add_dependencies(${exe} ${F_DEPENDS})
  endif()
  add_dependencies(fuzz_targets ${exe})

  # What ./fuzz needs to seed a corpus and run the program.
  string(REPLACE ";" "\n" seed_lines "${seeds}")
  file(WRITE "${FUZZ_MANIFEST_DIR}/${name}.seeds" "${seed_lines}\n")
  file(WRITE "${FUZZ_MANIFEST_DIR}/${name}.conf"
    "program=${CMAKE_BINARY_DIR}/fuzzers/${exe}\n"
    "regressions=${regressions}\n"
    "malloc_limit_mb=${F_MALLOC_LIMIT_MB}\n"
    "max_len=${F_MAX_LEN}\n")

  if(NOT FUZZING)
    add_test(NAME ${exe}
      COMMAND ${exe} -malloc_limit_mb=${F_MALLOC_LIMIT_MB} -timeout=20 ${seeds} -optional "${regressions}"
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${exe} PROPERTIES
      LABELS "fuzz"
      ENVIRONMENT "${FUZZ_TEST_ENVIRONMENT}"
      TIMEOUT 600)
  endif()
endfunction()
