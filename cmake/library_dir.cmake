# ARCBRIDGE_INSTALL_LIBDIR: where the library, its CMake package and arcbridge.pc are installed.
# Debian and Ubuntu keep libraries in the multiarch folder (lib/x86_64-linux-gnu) under any
# prefix, /usr/local included, and lintian asks pkg-config files to be there for cross builds;
# GNUInstallDirs picks that folder for the prefix /usr only. Elsewhere its choice stands.
# Anything that finds the library relative to itself ($ORIGIN) uses this folder.
include(GNUInstallDirs)
if(CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_INSTALL_LIBDIR STREQUAL "lib" AND EXISTS /etc/debian_version)
  set(ARCBRIDGE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(ARCBRIDGE_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR})
endif()
