# Run by `cmake --install` (and by CPack) before the menu entry and its start
# script are copied: writes them into the build folder with the absolute paths
# of this installation, CMAKE_INSTALL_PREFIX as it is now.
#
# Given: QUORVALE_SOURCE_DIR, QUORVALE_PACKAGE_OUT, QUORVALE_BINDIR and
# QUORVALE_LIBEXECDIR (relative to the prefix, or absolute).

function(quorvale_installed_path relative result)
  if(IS_ABSOLUTE "${relative}")
    set(${result} "${relative}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${relative}" PARENT_SCOPE)
  endif()
endfunction()

# One argument of a desktop entry's Exec key as it stands in the file: in
# double quotes when it holds a reserved character (with \ " ` $ escaped by a
# backslash), '%' doubled, then each backslash doubled by the string escaping
# of the file (Desktop Entry Specification 1.5, "The Exec key").
function(quorvale_desktop_exec_argument argument result)
  set(value "${argument}")
  if(value MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  string(REPLACE "%" "%%" value "${value}")
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

quorvale_installed_path("${QUORVALE_BINDIR}" bindir)
quorvale_installed_path("${QUORVALE_LIBEXECDIR}" libexecdir)
set(program "${bindir}/quorvale")
set(start "${libexecdir}/quorvale/quorvale-start")

# The start script names the program in single quotes ('\'' for a quote).
string(REPLACE "'" "'\\''" QUORVALE_PROGRAM_QUOTED "${program}")
set(QUORVALE_PROGRAM_QUOTED "'${QUORVALE_PROGRAM_QUOTED}'")
configure_file("${QUORVALE_SOURCE_DIR}/packaging/quorvale-start.in"
               "${QUORVALE_PACKAGE_OUT}/quorvale-start" @ONLY)

quorvale_desktop_exec_argument("${start}" QUORVALE_START_EXEC)
string(REPLACE "\\" "\\\\" QUORVALE_START_TRYEXEC "${start}")
configure_file("${QUORVALE_SOURCE_DIR}/packaging/quorvale.desktop.in"
               "${QUORVALE_PACKAGE_OUT}/quorvale.desktop" @ONLY)
