# The shared library's names and what it binds, as a distribution expects them.
#
# While the major version is 0 a minor release may change the interface (the CMake package
# asks for the same minor version), so the SONAME carries major.minor: libarcbridge.so.0.1,
# in a package libarcbridge0.1, and 0.2 installs beside it instead of replacing it. From 1.0
# on it carries the major version only.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(ARCBRIDGE_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
else()
  set(ARCBRIDGE_SOVERSION ${PROJECT_VERSION_MAJOR})
endif()
# The version script names its node after the interface it exports; one that was not renamed
# with the version would tie new symbols to an old interface.
file(READ ${PROJECT_SOURCE_DIR}/cmake/arcbridge.map ARCBRIDGE_MAP)
if(NOT ARCBRIDGE_MAP MATCHES "\nARCBRIDGE_${ARCBRIDGE_SOVERSION} {")
  message(FATAL_ERROR "cmake/arcbridge.map must name its version node ARCBRIDGE_${ARCBRIDGE_SOVERSION}")
endif()
# The engine is loaded by its absolute path (the folder found when configuring), not through a
# RUNPATH that would also decide where every other library of the process is looked for first.
set_target_properties(arcbridge PROPERTIES
  SOVERSION ${ARCBRIDGE_SOVERSION}
  BUILD_RPATH ""
  INSTALL_RPATH ""
  SKIP_BUILD_RPATH ON)
target_compile_definitions(arcbridge_bit7z PRIVATE ARCBRIDGE_ENGINE_DIR="${ARCBRIDGE_ENGINE_DIR}")
