# What `cmake --install` puts in place for hosts: the shared library, its public headers under
# include/arcbridge/ (with their folders, as the headers include each other), the CMake
# package ArcBridge (target ArcBridge::arcbridge) and the pkg-config file arcbridge.pc.
include(CMakePackageConfigHelpers)

set(ARCBRIDGE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ArcBridge)
set(ARCBRIDGE_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/arcbridge)

install(TARGETS arcbridge EXPORT ArcBridgeTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT devel)

# The headers a host includes, and every project header they reach. The compiler finds that
# closure when installing, so a header that starts to include another one takes it along.
set(ARCBRIDGE_CHIEF_HEADERS
  ${PROJECT_SOURCE_DIR}/src/interface/Bit7zDelegate.h
  ${PROJECT_SOURCE_DIR}/src/catalogue/CFileManger.h
  ${PROJECT_SOURCE_DIR}/src/bit7z/bitexception.hpp)
install(CODE "
  set(ARCBRIDGE_CXX \"${CMAKE_CXX_COMPILER}\")
  set(ARCBRIDGE_HEADER_ROOT \"${PROJECT_SOURCE_DIR}/src\")
  set(ARCBRIDGE_CHIEF_HEADERS \"${ARCBRIDGE_CHIEF_HEADERS}\")
  set(ARCBRIDGE_HEADER_DESTINATION \"${ARCBRIDGE_INSTALL_INCLUDEDIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/install_headers.cmake\")"
  COMPONENT devel)

install(EXPORT ArcBridgeTargets
  NAMESPACE ArcBridge::
  DESTINATION ${ARCBRIDGE_INSTALL_CMAKEDIR}
  COMPONENT devel)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ArcBridgeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ArcBridgeConfig.cmake
  INSTALL_DESTINATION ${ARCBRIDGE_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ArcBridgeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ArcBridgeConfig.cmake ${PROJECT_BINARY_DIR}/ArcBridgeConfigVersion.cmake
  DESTINATION ${ARCBRIDGE_INSTALL_CMAKEDIR}
  COMPONENT devel)

# The .pc file finds the prefix from its own place, so an install under any --prefix works.
file(RELATIVE_PATH ARCBRIDGE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" ARCBRIDGE_PC_TO_PREFIX "${ARCBRIDGE_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/arcbridge.pc.in ${PROJECT_BINARY_DIR}/arcbridge.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/arcbridge.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT devel)
