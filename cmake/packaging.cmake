# `cpack -G DEB` in the build folder makes three Debian packages from the install components:
# libarcbridgeN (the shared library), libarcbridge-dev (headers, CMake package, pkg-config
# file, the library's link name) and arcbridge (the tool). The library depends on the package
# that holds the engine found when configuring.

# The package that ships ARCBRIDGE_ENGINE_DIR/7z.so here, else the one that ships it in that
# folder on Debian: p7zip-full for /usr/lib/p7zip, 7zip for /usr/lib/7zip.
set(ARCBRIDGE_ENGINE_PACKAGE p7zip-full)
if(ARCBRIDGE_ENGINE_DIR STREQUAL "/usr/lib/7zip")
  set(ARCBRIDGE_ENGINE_PACKAGE 7zip)
endif()
find_program(ARCBRIDGE_DPKG_QUERY dpkg-query)
if(ARCBRIDGE_DPKG_QUERY)
  execute_process(COMMAND ${ARCBRIDGE_DPKG_QUERY} -S ${ARCBRIDGE_ENGINE_DIR}/7z.so
    OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(result EQUAL 0 AND owner MATCHES "^([^:, ]+)")
    set(ARCBRIDGE_ENGINE_PACKAGE ${CMAKE_MATCH_1})
  endif()
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/arcbridge COMPONENT library)

set(CPACK_PACKAGE_NAME arcbridge)
set(CPACK_PACKAGE_VENDOR "ArcBridge")
set(CPACK_PACKAGE_CONTACT "ArcBridge maintainers <maintainers@arcbridge.invalid>" CACHE STRING
    "Maintainer field of the Debian packages")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Archive handling for desktop archivers over the 7-Zip engine")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
# No debug information in the packages: a distribution ships it apart.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library devel tool)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The library's dependencies on the C and C++ runtimes and on the libraries it links (uchardet
# and ICU for entry names), worked out from its binary. The tool
# needs the same runtimes and has them through the library's package (dpkg-shlibdeps cannot
# look into a package being made beside it).
find_program(ARCBRIDGE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ARCBRIDGE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libarcbridge${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS ${ARCBRIDGE_ENGINE_PACKAGE})
set(CPACK_DEBIAN_DEVEL_PACKAGE_NAME libarcbridge-dev)
set(CPACK_DEBIAN_DEVEL_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME arcbridge)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)

# The desktop window's own package, arcbridge-gui, when it is built. Its Qt libraries are named
# here: dpkg-shlibdeps cannot see the library's package beside it, as for the tool.
if(TARGET arcbridge-gui)
  list(APPEND CPACK_COMPONENTS_ALL gui)
  set(CPACK_DEBIAN_GUI_PACKAGE_NAME arcbridge-gui)
  set(CPACK_DEBIAN_GUI_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4)")
  set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()

include(CPack)
cpack_add_component(library DISPLAY_NAME "ArcBridge library"
  DESCRIPTION "The shared library that desktop archivers load to handle archives through the 7-Zip engine")
cpack_add_component(devel DISPLAY_NAME "ArcBridge development files" DEPENDS library
  DESCRIPTION "Headers, CMake package and pkg-config file for building hosts of the ArcBridge library")
cpack_add_component(tool DISPLAY_NAME "arcbridge command-line tool" DEPENDS library
  DESCRIPTION "Compresses, extracts, lists and searches archives with the ArcBridge library")
if(TARGET arcbridge-gui)
  cpack_add_component(gui DISPLAY_NAME "ArcBridge archive manager" DEPENDS library
    DESCRIPTION "A desktop archive manager (Qt 6) over the ArcBridge library")
endif()
