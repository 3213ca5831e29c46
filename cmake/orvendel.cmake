# Helpers that keep each subsystem's CMake code to one line. Sources are globbed so that
# adding a file to a subsystem needs no edit here.

set(ORV_ALL_CORE_LIBS "")

function(orv_core_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
  set(ORV_ALL_CORE_LIBS ${ORV_ALL_CORE_LIBS} ${name} PARENT_SCOPE)
endfunction()

function(orv_ui_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARGN})
endfunction()

function(orv_program target output_name english)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/app/program/main.cpp)
  target_link_libraries(${target} PRIVATE app_ui ${ORV_FONT_READING})
  target_compile_definitions(${target} PRIVATE ORV_START_ENGLISH=${english})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${output_name}"
    RUNTIME_OUTPUT_DIRECTORY ${ORV_PROGRAM_DIR})
endfunction()

# One GoogleTest executable per subsystem: tests/<dir>/*.cpp. With ORV_TEST_SHARDS set to N
# above 1 in the calling scope, CTest runs it as N tests (name_0 .. name_N-1), each a share of
# its tests (GoogleTest's sharding), so that a long suite runs on every core CTest has.
function(orv_test_suite name dir)
  if(NOT DEFINED ORV_TEST_MAIN)
    set(ORV_TEST_MAIN GTest::gtest_main)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support GTest::gtest ${ORV_TEST_MAIN} ${ARGN})
  set(environment "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
  if(NOT DEFINED ORV_TEST_SHARDS OR ORV_TEST_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 1200)
    return()
  endif()
  math(EXPR last "${ORV_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${name})
    set_tests_properties(${name}_${shard} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ORV_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}"
      TIMEOUT 1200)
  endforeach()
endfunction()

# Window tests run inside a QApplication (offscreen).
function(orv_ui_test_suite name dir)
  set(ORV_TEST_MAIN qt_test_main)
  orv_test_suite(${name} ${dir} ${ARGN})
endfunction()
