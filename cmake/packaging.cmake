# `cpack -G DEB` in the build folder makes three Debian packages from the install components:
# libarcbridgeSOVERSION (the shared library), libarcbridge-dev (headers, CMake package,
# pkg-config file, the library's link name) and arcbridge (the tool). The library depends on
# the package that holds the engine found when configuring. The library goes to the multiarch
# folder (usr/lib/x86_64-linux-gnu, see library_dir.cmake), as lintian expects.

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

# One Debian package of an install component: its name, section and the copyright and
# changelog that lintian asks of every package, in usr/share/doc/PACKAGE. Another package (the
# desktop window's) is one more call before include(CPack).
set(CPACK_COMPONENTS_ALL "")
function(arcbridge_deb_package component package section)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(CPACK_COMPONENTS_ALL ${CPACK_COMPONENTS_ALL} ${component} PARENT_SCOPE)
  set(ARCBRIDGE_DEB_PACKAGE ${package})
  set(doc ${PROJECT_BINARY_DIR}/debian/${package})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${doc}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${doc}/changelog @ONLY)
  # -n: no name or time in the archive, so the file is the same on every configure.
  execute_process(COMMAND gzip -n -9 -c ${doc}/changelog OUTPUT_FILE ${doc}/changelog.gz)
  install(FILES ${doc}/copyright ${doc}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endfunction()

set(CPACK_PACKAGE_NAME arcbridge)
set(CPACK_PACKAGE_CONTACT "ArcBridge maintainers <maintainers@arcbridge.invalid>" CACHE STRING
    "Maintainer field of the Debian packages")
set(CPACK_PACKAGE_VENDOR "ArcBridge")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Archive handling for desktop archivers over the 7-Zip engine")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
# No debug information in the packages: a distribution ships it apart.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The dependencies on the C and C++ runtimes and the libraries linked,
# worked out from the binaries by dpkg-shlibdeps; the tool's dependency on the library is the
# component dependency, so the build's library folder is searched as a private one. The
# library's package gets a shlibs file, and the ldconfig trigger instead of calls of ldconfig
# in its maintainer scripts.
find_program(ARCBRIDGE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ARCBRIDGE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_TOOL_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src)
endif()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/cmake/debian/triggers ${PROJECT_SOURCE_DIR}/cmake/debian/postinst
  ${PROJECT_SOURCE_DIR}/cmake/debian/postrm)

arcbridge_deb_package(library libarcbridge${ARCBRIDGE_SOVERSION} libs)
arcbridge_deb_package(devel libarcbridge-dev libdevel)
arcbridge_deb_package(tool arcbridge utils)
# ICU is loaded when a name needs it, not linked, so dpkg-shlibdeps cannot find it: named here,
# by the major version the build's headers carry.
find_package(PkgConfig REQUIRED)
pkg_check_modules(packaged_unicode REQUIRED icu-uc)
string(REGEX MATCH "^[0-9]+" ARCBRIDGE_UNICODE_MAJOR "${packaged_unicode_VERSION}")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "${ARCBRIDGE_ENGINE_PACKAGE}, libicu${ARCBRIDGE_UNICODE_MAJOR}")

# The desktop window's own package, arcbridge-gui, when it is built: its runtimes and Qt
# libraries worked out as the tool's are, or named where dpkg-shlibdeps is missing.
if(TARGET arcbridge-gui)
  arcbridge_deb_package(gui arcbridge-gui utils)
  if(ARCBRIDGE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_GUI_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4)")
  endif()
  set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()

include(CPack)
cpack_add_component(library DISPLAY_NAME "ArcBridge library"
  DESCRIPTION "The library that desktop archivers load to handle archives with 7-Zip")
cpack_add_component(devel DISPLAY_NAME "ArcBridge development files" DEPENDS library
  DESCRIPTION "Headers, CMake package and pkg-config file for ArcBridge hosts")
cpack_add_component(tool DISPLAY_NAME "arcbridge command-line tool" DEPENDS library
  DESCRIPTION "Compresses, extracts, lists and searches archives with ArcBridge")
if(TARGET arcbridge-gui)
  cpack_add_component(gui DISPLAY_NAME "ArcBridge archive manager" DEPENDS library
    DESCRIPTION "A desktop archive manager (Qt 6) over the ArcBridge library")
endif()
