# Run by `cmake --install`: copies ARCBRIDGE_CHIEF_HEADERS and the project headers they
# include (found with the compiler's -MM) to ARCBRIDGE_HEADER_DESTINATION under the prefix,
# keeping their folders relative to ARCBRIDGE_HEADER_ROOT.
execute_process(
  COMMAND ${ARCBRIDGE_CXX} -std=c++20 -MM -I${ARCBRIDGE_HEADER_ROOT} ${ARCBRIDGE_CHIEF_HEADERS}
  OUTPUT_VARIABLE dependencies
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot work out the public headers:\n${errors}")
endif()

string(REPLACE "\\\n" " " dependencies "${dependencies}")
string(REGEX REPLACE "[^ \n]+\\.o:" " " dependencies "${dependencies}")
separate_arguments(dependencies UNIX_COMMAND "${dependencies}")
list(REMOVE_DUPLICATES dependencies)

foreach(header IN LISTS dependencies)
  get_filename_component(header "${header}" ABSOLUTE BASE_DIR "${ARCBRIDGE_HEADER_ROOT}")
  file(RELATIVE_PATH relative "${ARCBRIDGE_HEADER_ROOT}" "${header}")
  if(relative MATCHES "^\\.\\./")
    message(FATAL_ERROR "A public header reaches ${header}, outside ${ARCBRIDGE_HEADER_ROOT}")
  endif()
  get_filename_component(folder "${relative}" DIRECTORY)
  file(INSTALL "${header}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${ARCBRIDGE_HEADER_DESTINATION}/${folder}")
endforeach()
