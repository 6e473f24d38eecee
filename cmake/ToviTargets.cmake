# Sources are found by folder so that adding a class is adding its two files.
# Unity builds keep the cold build short on two cores. A batch of 16 keeps a
# one-file change quick to rebuild; a clean build that is only run (CI) gives
# the libraries larger ones: each batch parses the common headers once, and at
# 48 a quarter of their compile work goes (on two cores the libraries' build
# gains about a tenth: the last large batches run alone). The test binaries keep 16: their
# sources' file-local helpers share names (Raw, Text, kHelvetica, ...) that
# larger batches would bring together.
set(TOVI_UNITY_BATCH 16 CACHE STRING "Sources compiled together in one unity batch of a library")

function(tovi_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;RECURSE_DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(d ${ARG_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  foreach(d ${ARG_RECURSE_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TOVI_UNITY_BATCH})
endfunction()

function(tovi_tests target dir)
  cmake_parse_arguments(ARG "" "SHARDS;COST" "LIBS;EXCLUDE" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  # A sub-folder with a test binary of its own stays out of this one.
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  foreach(lib ${ARG_LIBS})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    TOVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TOVI_CORPUS_DIR="${TOVI_CORPUS_DIR}"
    TOVI_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  # Extra flags for the test binaries' own code alone (CI gives -O1: the test
  # sources are half of a clean build's compile time, and the libraries they
  # test keep the build type's flags).
  if(TOVI_TEST_CXX_FLAGS)
    separate_arguments(test_flags UNIX_COMMAND "${TOVI_TEST_CXX_FLAGS}")
    target_compile_options(${target} PRIVATE ${test_flags})
  endif()
  # Slow suites (those driving qpdf, poppler, LibreOffice or a window) run as shards so
  # ctest -j uses every core. COST is a shard's rough seconds: a clean build has no
  # timings of earlier runs, and ctest starts the costly ones first only when told.
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(i RANGE ${last})
    set(name ${target})
    if(ARG_SHARDS GREATER 1)
      set(name ${target}_${i})
    endif()
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
    if(ARG_COST)
      set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
    endif()
  endforeach()
endfunction()

# A program linked without the functions and data nothing in it reaches (the libraries
# are compiled one section per function). Test binaries link as they are.
# Its relative relocations (vtables, tables and strings: some 20,000 to 30,000 a
# program) are packed into a few kilobytes the loader applies in one sweep: far
# less of relocation records to map and read at every start.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TOVI_LINKER_PACKS_RELATIVE_RELOCS)
function(tovi_lean_program target)
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  if(TOVI_LINKER_PACKS_RELATIVE_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
