# What `cmake --install` puts in place for hosts: the shared library, its public headers under
# include/arcbridge/ (included as <arcbridge/interface/Bit7zDelegate.h>), the CMake package
# ArcBridge (target ArcBridge::arcbridge) and the pkg-config file arcbridge.pc.
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/library_abi.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/library_dir.cmake)

set(ARCBRIDGE_INSTALL_CMAKEDIR ${ARCBRIDGE_INSTALL_LIBDIR}/cmake/ArcBridge)
set(ARCBRIDGE_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/arcbridge)

install(TARGETS arcbridge EXPORT ArcBridgeTargets
  LIBRARY DESTINATION ${ARCBRIDGE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT devel)

# The headers a host includes and every header of ours that they include, each named here: a
# public header that starts to include another one must add it (the install test compiles
# them all from the installed tree alone). They keep their folders under include/arcbridge/.
# The set lives on a target of its own that is not exported: the package's include folder is
# include/, so that hosts write the arcbridge/ prefix.
set(ARCBRIDGE_PUBLIC_HEADERS
  interface/Bit7zDelegate.h interface/Bit7ZHandleType.h interface/BitOutFormat.h interface/callbacks.h
  interface/export.h interface/OverwriteAnswer.h interactive/ExtractItemData.h catalogue/CFileManger.h catalogue/EntryPermissions.h catalogue/ArchiveTraits.h catalogue/FileInfo.h
  formats/FileTypeMode.h
  interface/failure_condition.h interface/host_text.h interface/private_temporary_folder.h
  bit7z/bit7zlibrary.hpp bit7z/bitdefines.hpp bit7z/biterror.hpp bit7z/bitexception.hpp bit7z/bitformat.hpp
  bit7z/bitformattable.hpp bit7z/formats.def)
list(TRANSFORM ARCBRIDGE_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/src/)
list(APPEND ARCBRIDGE_PUBLIC_HEADERS ${ARCBRIDGE_GENERATED_INCLUDE_DIR}/arcbridge/version.h)
add_library(arcbridge_public_headers INTERFACE)
target_sources(arcbridge_public_headers INTERFACE FILE_SET HEADERS
  BASE_DIRS ${PROJECT_SOURCE_DIR}/src ${ARCBRIDGE_GENERATED_INCLUDE_DIR}/arcbridge
  FILES ${ARCBRIDGE_PUBLIC_HEADERS})
install(TARGETS arcbridge_public_headers
  FILE_SET HEADERS DESTINATION ${ARCBRIDGE_INSTALL_INCLUDEDIR} COMPONENT devel)

install(EXPORT ArcBridgeTargets
  NAMESPACE ArcBridge::
  DESTINATION ${ARCBRIDGE_INSTALL_CMAKEDIR}
  COMPONENT devel)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ArcBridgeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ArcBridgeConfig.cmake
  INSTALL_DESTINATION ${ARCBRIDGE_INSTALL_CMAKEDIR})
# Strict while the major version is 0, when a minor release may change the interface.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(ARCBRIDGE_COMPATIBILITY SameMinorVersion)
else()
  set(ARCBRIDGE_COMPATIBILITY SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ArcBridgeConfigVersion.cmake
  COMPATIBILITY ${ARCBRIDGE_COMPATIBILITY})
install(FILES ${PROJECT_BINARY_DIR}/ArcBridgeConfig.cmake ${PROJECT_BINARY_DIR}/ArcBridgeConfigVersion.cmake
  DESTINATION ${ARCBRIDGE_INSTALL_CMAKEDIR}
  COMPONENT devel)

# The .pc file finds the prefix from its own place, so an install under any --prefix works.
file(RELATIVE_PATH ARCBRIDGE_PC_TO_PREFIX /prefix/${ARCBRIDGE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" ARCBRIDGE_PC_TO_PREFIX "${ARCBRIDGE_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/arcbridge.pc.in ${PROJECT_BINARY_DIR}/arcbridge.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/arcbridge.pc
  DESTINATION ${ARCBRIDGE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT devel)
