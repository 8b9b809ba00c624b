# Compiler settings shared by every target of the project.
#
# The computations must reproduce reference values digit for digit, so no
# floating-point contraction (fused multiply-add) and never fast-math.
function(quorvale_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                         -Wconversion -Wno-sign-conversion -ffp-contract=off)
  if(QUORVALE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# One subsystem folder as an object library: every .cpp file in the folder
# except the entry points of executables (*_main.cpp).
function(quorvale_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  add_library(q_${name} OBJECT ${sources} ${ARGN})
  quorvale_target_options(q_${name})
endfunction()

# Libraries that the core's objects need at link time.
function(quorvale_link_core_dependencies target)
  find_package(PNG REQUIRED)
  target_link_libraries(${target} PUBLIC PNG::PNG)
endfunction()

# A test program from the *_test.cpp files of the calling folder, linked with
# the listed subsystems' objects and GoogleTest.
function(quorvale_test_program name)
  cmake_parse_arguments(ARG "" "" "SUBSYSTEMS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(objects "")
  foreach(sub IN LISTS ARG_SUBSYSTEMS)
    list(APPEND objects $<TARGET_OBJECTS:q_${sub}>)
  endforeach()
  add_executable(${name} ${tests} ${ARG_SOURCES} ${objects})
  quorvale_target_options(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  find_package(GTest REQUIRED)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  quorvale_link_core_dependencies(${name})
  include(GoogleTest)
  # Every parameterised test names its rows; the parameter's bytes stay out
  # of the test's name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
