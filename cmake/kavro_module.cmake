# kavro_add_module(<target> URI <uri> [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LIBS ...])
# A static library that is also a QML module; its output lands in the shared import path.
function(kavro_add_module target)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;LIBS" ${ARGN})
  qt_add_library(${target} STATIC)
  string(REPLACE "." "/" _uri_path "${ARG_URI}")
  set(_extra)
  if(ARG_QML_FILES)
    list(APPEND _extra QML_FILES ${ARG_QML_FILES})
  endif()
  if(ARG_SOURCES)
    list(APPEND _extra SOURCES ${ARG_SOURCES})
  endif()
  if(ARG_RESOURCES)
    list(APPEND _extra RESOURCES ${ARG_RESOURCES})
  endif()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${_uri_path}
    ${_extra})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${KAVRO_GENERATED_DIR})
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick
                        Qt6::QuickControls2 Qt6::Svg Qt6::Concurrent QCoro6::Core QCoro6::Network
                        QCoro6::Qml QCoro6::Quick ${ARG_LIBS})
  # The generated type registration includes headers by bare name: every folder that holds
  # a header of the module is on the include path.
  foreach(_src IN LISTS ARG_SOURCES)
    if(_src MATCHES "\\.h$")
      get_filename_component(_dir "${CMAKE_CURRENT_SOURCE_DIR}/${_src}" DIRECTORY)
      target_include_directories(${target} PRIVATE ${_dir})
    endif()
  endforeach()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
