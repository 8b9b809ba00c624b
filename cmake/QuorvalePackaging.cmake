# Quorvale installed like any Linux desktop program, and its Debian package.
#
# `cmake --install` puts under the prefix:
#   bin/quorvale, bin/quorvale-cli                  the programs (src/shell, src/cli)
#   lib/quorvale/quorvale-*.so                      the program's feature modules, loaded
#                                                   when first used (cmake/QuorvaleModules.cmake)
#   share/quorvale/quorvale.html                    the help document, where the
#                                                   program looks for it (src/shell)
#   libexec/quorvale/quorvale-start                 starts the program in its settings
#                                                   folder, for the desktop's menu
#   share/applications/quorvale.desktop             the menu entry
#   share/icons/hicolor/NxN/apps/quorvale.png       the icon at 16, 32, 48, 64, 128 px
#   share/man/man1/quorvale.1.gz, quorvale-cli.1.gz the manual pages
#   share/bash-completion/completions/quorvale-cli  Tab completion
#   share/doc/quorvale/                             README, copyright, changelog
#   share/lintian/overrides/quorvale                what lintian accepts, and why
# and `cpack -G DEB` in the build folder makes the Debian package of them.
include(GNUInstallDirs)

set(QUORVALE_PACKAGE_OUT ${CMAKE_BINARY_DIR}/packaging)
set(QUORVALE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvale)

# ---- The release: the version the programs print.
configure_file(${CMAKE_SOURCE_DIR}/cmake/quorvale_version.h.in
               ${CMAKE_BINARY_DIR}/generated/quorvale_version.h @ONLY)

# The program finds its help document at ../share/quorvale/ from its own folder.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "Quorvale looks for its help document in ../share/quorvale/ beside its "
                  "program; with CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and "
                  "CMAKE_INSTALL_DATADIR=${CMAKE_INSTALL_DATADIR} the installed program will "
                  "not find it.")
endif()

# ---- The icon theme: QUORVALE_ICON scaled at build time by our own tool.
add_executable(make_hicolor_icon ${CMAKE_SOURCE_DIR}/packaging/icons/make_hicolor_icon_main.cpp
                                 ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor_icon.cpp)
quorvale_target_options(make_hicolor_icon)
target_include_directories(make_hicolor_icon PRIVATE ${CMAKE_SOURCE_DIR}/packaging)
target_link_libraries(make_hicolor_icon PRIVATE quorvale_core quorvale_features)

set(QUORVALE_PACKAGE_FILES "")
foreach(size 16 32 48 64 128)
  set(png ${QUORVALE_PACKAGE_OUT}/icons/${size}x${size}/quorvale.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVALE_PACKAGE_OUT}/icons/${size}x${size}
                     COMMAND make_hicolor_icon ${size} ${png}
                     DEPENDS make_hicolor_icon ${CMAKE_SOURCE_DIR}/src/resources/icons/quorvale_icon.xpm
                     COMMENT "Icon for the desktop at ${size} x ${size} pixels")
  list(APPEND QUORVALE_PACKAGE_FILES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# ---- Manual pages (the version filled in) and the Debian changelog, compressed
# as Debian keeps them: gzip -9 without a time stamp, so that builds repeat.
find_program(QUORVALE_GZIP gzip REQUIRED)
function(quorvale_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${QUORVALE_GZIP} -9nc ${source} > ${output}
                     DEPENDS ${source}
                     COMMENT "Compressing ${output}")
  set(QUORVALE_PACKAGE_FILES ${QUORVALE_PACKAGE_FILES} ${output} PARENT_SCOPE)
endfunction()

foreach(page quorvale quorvale-cli)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/man/${page}.1.in ${QUORVALE_PACKAGE_OUT}/man/${page}.1 @ONLY)
  quorvale_gzip(${QUORVALE_PACKAGE_OUT}/man/${page}.1 ${QUORVALE_PACKAGE_OUT}/man/${page}.1.gz)
  install(FILES ${QUORVALE_PACKAGE_OUT}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
quorvale_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian ${QUORVALE_PACKAGE_OUT}/changelog.Debian.gz)
add_custom_target(quorvale_package_files ALL DEPENDS ${QUORVALE_PACKAGE_FILES})

# ---- The menu entry and its start script name absolute paths, so they are
# written when they are installed, under the prefix of that installation.
install(CODE "set(QUORVALE_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
              set(QUORVALE_PACKAGE_OUT \"${QUORVALE_PACKAGE_OUT}\")
              set(QUORVALE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
              set(QUORVALE_LIBEXECDIR \"${CMAKE_INSTALL_LIBEXECDIR}\")
              include(\"${CMAKE_SOURCE_DIR}/cmake/QuorvaleStartFiles.cmake\")")
install(PROGRAMS ${QUORVALE_PACKAGE_OUT}/quorvale-start DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quorvale)
install(FILES ${QUORVALE_PACKAGE_OUT}/quorvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/bash-completion/quorvale-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${QUORVALE_PACKAGE_OUT}/changelog.Debian.gz
        DESTINATION ${QUORVALE_DOC_DIR})
# What lintian is told to accept in this package, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian/quorvale
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides)

# The installed programs resolve their libraries' symbols at start-up, so that
# the whole global offset table can be read-only (relro with bindnow). Their
# relative relocations are packed (DT_RELR, glibc 2.36 and binutils 2.38 on),
# a thirtieth of the room, read at every start.
# The program's own linker (lld, src/shell) is asked apart: before version 15
# it only warns that it does not know the option.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" QUORVALE_LINKER_PACKS_RELOCATIONS)
if(QUORVALE_PROGRAM_LINKER)
  check_linker_flag(CXX "${QUORVALE_PROGRAM_LINKER};-Wl,--fatal-warnings,-z,pack-relative-relocs"
                    QUORVALE_PROGRAM_LINKER_PACKS_RELOCATIONS)
else()
  set(QUORVALE_PROGRAM_LINKER_PACKS_RELOCATIONS ${QUORVALE_LINKER_PACKS_RELOCATIONS})
endif()
foreach(program quorvale quorvale-cli)
  if(TARGET ${program})
    set(packs ${QUORVALE_LINKER_PACKS_RELOCATIONS})
    if(program STREQUAL "quorvale")
      set(packs ${QUORVALE_PROGRAM_LINKER_PACKS_RELOCATIONS})
    endif()
    target_link_options(${program} PRIVATE -Wl,-z,relro,-z,now $<$<BOOL:${packs}>:-Wl,-z,pack-relative-relocs>)
  endif()
endforeach()

# ---- The Debian package: cpack -G DEB in the build folder.
set(QUORVALE_PACKAGE_REVISION 1 CACHE STRING "Debian revision of the package of this version")
set(QUORVALE_PACKAGE_MAINTAINER "Quorvale maintainers <maintainers@users.noreply.c-seed-06365161.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUORVALE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVALE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUORVALE_PACKAGE_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quorvale_3.7-1_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Great Red Spot transits and Galilean moons in a desktop icon")
# The extended description, in lines of at most 80 characters as Debian wants them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quorvale lives as a small icon on the desktop and tells an amateur observer\n"
    "when Jupiter's Great Red Spot crosses the central meridian today, how long it\n"
    "is until the next crossing (in the icon's title), which way the spot faces,\n"
    "and where the four Galilean moons stand.\n"
    "\n"
    "The companion quorvale-cli gives the same answers on the command line, for\n"
    "any moment: the status page, lists of transit times, JSON, and pictures of\n"
    "the icon.")
# The libraries the programs link, found by dpkg-shlibdeps; the font the
# program draws its texts with is read from the unifont package at run time,
# and the Tonight picture's labels are set in DejaVu Sans (through fontconfig).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "unifont, fonts-dejavu-core")
# Installed under DESTDIR with the final prefix /usr, so that the menu entry
# and the start script name /usr, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
