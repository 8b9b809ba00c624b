# Compiler settings shared by every target of the project.
#
# The computations must reproduce reference values digit for digit, so no
# floating-point contraction (fused multiply-add) and never fast-math.
function(quorvale_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                         -Wconversion -Wno-sign-conversion -ffp-contract=off)
  # Each function in a section of its own, so that the program's linker can
  # lay out the ones a start runs side by side (src/shell/CMakeLists.txt).
  target_compile_options(${target} PRIVATE -ffunction-sections)
  if(QUORVALE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Optimised builds check buffer sizes in the C library's calls, as Debian
  # builds its packages; the sanitizer builds check them their own way, and
  # flags that choose a level themselves keep it. The -U first: some
  # compilers define a level of their own, which -D alone would redefine.
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize|_FORTIFY_SOURCE")
    target_compile_options(${target} PRIVATE
                           "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  # generated/: headers written when the build is configured (quorvale_version.h).
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
endfunction()

# One subsystem folder as an object library: every .cpp file in the folder
# except the entry points of executables (*_main.cpp).
function(quorvale_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  add_library(q_${name} OBJECT ${sources} ${ARGN})
  quorvale_target_options(q_${name})
endfunction()

# libnova (Debian libnova-dev: planetary positions, horizontal coordinates,
# sidereal time) as the imported target Nova::nova. Debian ships no pkg-config
# file for it, so the header and the library are looked up directly.
function(quorvale_find_libnova)
  if(TARGET Nova::nova)
    return()
  endif()
  find_path(LIBNOVA_INCLUDE_DIR libnova/libnova.h REQUIRED)
  find_library(LIBNOVA_LIBRARY nova REQUIRED)
  add_library(Nova::nova UNKNOWN IMPORTED GLOBAL)
  set_target_properties(Nova::nova PROPERTIES IMPORTED_LOCATION ${LIBNOVA_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${LIBNOVA_INCLUDE_DIR})
endfunction()

# Libraries that the core's objects need at link time. The features behind
# plain headers (libnova's astronomy, ...) come apart: a program links
# quorvale_features (their code) or quorvale_modules (their loaders) beside
# the core (cmake/QuorvaleModules.cmake).
function(quorvale_link_core_dependencies target)
  find_package(PNG REQUIRED)
  target_link_libraries(${target} PUBLIC PNG::PNG ${CMAKE_DL_LIBS})
endfunction()

# A test program from the *_test.cpp files of the calling folder, linked with
# the listed subsystems' objects and GoogleTest, and with the features (the
# sky's libnova, the terminal screen, the HTML reader, ...): their code
# itself, or with LOADED_FEATURES their loaders, as the program has them.
function(quorvale_test_program name)
  cmake_parse_arguments(ARG "LOADED_FEATURES;NO_WHOLE_RUN" "" "SUBSYSTEMS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  # The window layer lets go of modules at rest.
  if("platform_windows" IN_LIST ARG_SUBSYSTEMS AND NOT "platform_modules" IN_LIST ARG_SUBSYSTEMS)
    list(APPEND ARG_SUBSYSTEMS platform_modules)
  endif()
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
  if(ARG_LOADED_FEATURES)
    target_link_libraries(${name} PRIVATE quorvale_modules)
  else()
    target_link_libraries(${name} PRIVATE quorvale_features)
  endif()
  include(GoogleTest)
  # Every parameterised test names its rows; the parameter's bytes stay out
  # of the test's name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # The program once more as one process, every test after the others: a
  # record that one test leaves behind and another trips over shows here,
  # where CTest's one process per test would hide it. (NO_WHOLE_RUN: a
  # program of a single long test, which that would only run twice.)
  if(NOT ARG_NO_WHOLE_RUN)
    add_test(NAME ${name}_whole COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}_whole PROPERTIES LABELS whole)
  endif()
endfunction()
