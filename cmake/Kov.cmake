# Shared build settings and helpers for the project's libraries, tests and benchmarks.

# Narrow literals are cp932 in the binary.
set(KOV_CHARSET_FLAGS -finput-charset=UTF-8 -fexec-charset=CP932)
set(KOV_COMMON_FLAGS -Wall -Wextra -ffp-contract=off ${KOV_CHARSET_FLAGS})

# Fuzz build (g++, so the literals stay cp932, for afl-fuzz): every project file is checked
# by ASan and UBSan and reports its basic blocks through -fsanitize-coverage=trace-pc, which
# fuzz/afl_trace.cpp turns into AFL++'s edge map. (ASan makes g++ guess at uninitialized
# values in the standard headers, hence the one warning less.)
if(KOV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "KOV_FUZZ builds with g++ (cp932 literals)")
  endif()
  list(APPEND KOV_COMMON_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -fsanitize-coverage=trace-pc -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()

# kov_library(<folder> DEPS <libs...>): static library kov_<folder> from src/<folder>/*.cpp.
function(kov_library folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target kov_${folder})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${KOV_COMMON_FLAGS})
    target_link_libraries(${target} PUBLIC ${A_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${A_DEPS})
  endif()
endfunction()

# kov_tests(<folder> DEPS <libs...>): one GoogleTest program test_<folder> from
# tests/<folder>/*.cpp; every test carries the folder's label and a timeout.
function(kov_tests folder)
  cmake_parse_arguments(A "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${srcs})
  target_compile_options(${target} PRIVATE ${KOV_COMMON_FLAGS})
  target_link_libraries(${target} PRIVATE kov_test_support ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${folder} TIMEOUT ${A_TIMEOUT}
               ENVIRONMENT "KOV_SOURCE_DIR=${PROJECT_SOURCE_DIR};KOV_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# kov_qt_tests(<folder> DEPS <libs...> [ENVIRONMENT <var=value>...]): with KOV_WITH_QT, a
# second GoogleTest program test_<folder>_qt from tests/<folder>/qt/*.cpp linked with the Qt
# platform; every test carries the folder's label and a timeout, as with kov_tests.
function(kov_qt_tests folder)
  if(NOT KOV_WITH_QT)
    return()
  endif()
  cmake_parse_arguments(A "" "TIMEOUT" "DEPS;ENVIRONMENT" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/qt/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(target test_${folder}_qt)
  add_executable(${target} ${srcs})
  target_compile_options(${target} PRIVATE ${KOV_COMMON_FLAGS})
  target_link_libraries(${target} PRIVATE kov_test_support ${A_DEPS} kov_platform_qt GTest::gtest GTest::gmock
                                          GTest::gtest_main)
  set(env "KOV_SOURCE_DIR=${PROJECT_SOURCE_DIR};KOV_BINARY_DIR=${PROJECT_BINARY_DIR}")
  foreach(e IN LISTS A_ENVIRONMENT)
    string(APPEND env ";${e}")
  endforeach()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${folder} TIMEOUT ${A_TIMEOUT}
               ENVIRONMENT "${env}")
endfunction()
