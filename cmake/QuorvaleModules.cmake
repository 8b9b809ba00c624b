# Feature modules: a feature that needs a large library of its own is one
# folder with a plain C++ header, built twice over the same sources:
#   quorvale_<name>         a static library, which the tests, the benchmarks
#                           and quorvale-cli link (all of them: quorvale_features);
#   quorvale-<name>.so      a module the program loads on first use ("_" in
#                           the name becomes "-" in the file's), put
#                           beside the program in the build folder and
#                           installed in lib/quorvale under the prefix; the
#                           program links the feature's loader instead
#                           (all loaders: the object library quorvale_modules,
#                           whose objects a program takes whole, so that the
#                           core's calls find them wherever they stand on
#                           the link line).
# A program links quorvale_features after the core.
# See src/platform/modules/feature_module.h.
include(GNUInstallDirs)

set(QUORVALE_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/quorvale)
# Where the installed program finds them, from its own folder ("../lib/quorvale").
file(RELATIVE_PATH QUORVALE_MODULE_FOLDER_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/quorvale)

add_library(quorvale_features INTERFACE)
add_library(quorvale_modules OBJECT)
# Every module file: what building the program builds with it.
add_custom_target(quorvale_module_files)
quorvale_target_options(quorvale_modules)

# quorvale_feature(<name> SOURCES <files> [LIBRARIES <libraries>]
#                  ENTRY <the module's entry file> LOADER <the program's loader file>)
# in the feature's folder. The feature's objects are compiled once, for both.
# A feature whose code calls the core (the Tonight picture's texts and
# layout) links quorvale_core to its static library after this call; its
# module leaves those calls to the program, which exports its functions for
# them (the core's state is the program's: a copy in the module would be
# another, never set).
function(quorvale_feature name)
  cmake_parse_arguments(ARG "" "ENTRY;LOADER" "SOURCES;LIBRARIES" ${ARGN})
  # Code that goes into a module exports nothing but the module's entry.
  set(module_code POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

  add_library(quorvale_${name}_objects OBJECT ${ARG_SOURCES})
  quorvale_target_options(quorvale_${name}_objects)
  set_target_properties(quorvale_${name}_objects PROPERTIES ${module_code})
  target_link_libraries(quorvale_${name}_objects PRIVATE ${ARG_LIBRARIES})

  add_library(quorvale_${name} STATIC $<TARGET_OBJECTS:quorvale_${name}_objects>)
  quorvale_target_options(quorvale_${name})
  target_link_libraries(quorvale_${name} PRIVATE ${ARG_LIBRARIES})
  target_link_libraries(quorvale_features INTERFACE quorvale_${name})

  string(REPLACE "_" "-" file_name "quorvale-${name}")
  add_library(quorvale_module_${name} MODULE ${ARG_ENTRY} $<TARGET_OBJECTS:quorvale_${name}_objects>)
  quorvale_target_options(quorvale_module_${name})
  set_target_properties(quorvale_module_${name} PROPERTIES ${module_code} PREFIX "" OUTPUT_NAME ${file_name}
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_libraries(quorvale_module_${name} PRIVATE ${ARG_LIBRARIES})
  # Every shared object names the C library it runs on, even one whose own
  # code calls only its library's functions (which --as-needed would drop).
  target_link_options(quorvale_module_${name} PRIVATE "LINKER:--no-as-needed")
  install(TARGETS quorvale_module_${name} LIBRARY DESTINATION ${QUORVALE_MODULE_INSTALL_DIR})

  target_sources(quorvale_modules PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_LOADER})
  add_dependencies(quorvale_module_files quorvale_module_${name})
endfunction()
