# `cmake --build BUILD --target docs` writes the API reference of the public headers to
# BUILD/docs/html/index.html, when doxygen is installed (it is optional: nothing else needs it).
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "doxygen not found: no docs target")
  return()
endif()

set(DOXYGEN_PROJECT_NAME ArcBridge)
set(DOXYGEN_PROJECT_NUMBER ${PROJECT_VERSION})
set(DOXYGEN_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/docs)
set(DOXYGEN_USE_MDFILE_AS_MAINPAGE ${PROJECT_SOURCE_DIR}/README.md)
# Headers are shown as hosts include them: <arcbridge/interface/Bit7zDelegate.h>.
set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR}/src ${ARCBRIDGE_GENERATED_INCLUDE_DIR}/arcbridge)
set(DOXYGEN_STRIP_FROM_INC_PATH ${PROJECT_SOURCE_DIR}/src ${ARCBRIDGE_GENERATED_INCLUDE_DIR}/arcbridge)
set(DOXYGEN_FULL_PATH_NAMES YES)
set(DOXYGEN_JAVADOC_AUTOBRIEF YES)
set(DOXYGEN_EXTRACT_ALL YES)
set(DOXYGEN_EXTRACT_PRIVATE NO)
set(DOXYGEN_EXTRACT_LOCAL_CLASSES NO)
set(DOXYGEN_HIDE_UNDOC_MEMBERS NO)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_WARN_IF_UNDOCUMENTED NO)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_PREDEFINED "ARCBRIDGE_API=" "BIT7Z_API=")
doxygen_add_docs(docs ${ARCBRIDGE_PUBLIC_HEADERS} ${PROJECT_SOURCE_DIR}/README.md
  COMMENT "Writing the API reference to ${PROJECT_BINARY_DIR}/docs/html")
