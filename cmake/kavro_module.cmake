# kavro_add_module(<target> URI <uri> [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LIBS ...]
#                  [DEPENDENCIES ...])
# A static library that is also a QML module; its output lands in the shared import path.
# DEPENDENCIES names the QML modules whose C++ types its own types derive from (so that
# tooling resolves inherited properties).
function(kavro_add_module target)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;LIBS;DEPENDENCIES" ${ARGN})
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
  if(ARG_DEPENDENCIES)
    list(APPEND _extra DEPENDENCIES ${ARG_DEPENDENCIES})
  endif()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    # Modules whose types this one's C++ types use (QtQuick's color, font, ...; the core's base
    # classes), so that the QML tools resolve them.
    DEPENDENCIES QtQuick ${ARG_DEPENDENCIES}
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
  kavro_enable_warnings(${target})
  # Re-run moc and the type registration when the globbed file list changes (a new header
  # would otherwise be missed by an incremental build).
  set(_list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" _listing "${ARG_SOURCES};${ARG_QML_FILES}")
  file(CONFIGURE OUTPUT ${_list_file} CONTENT "${_listing}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${_list_file})
endfunction()

# kavro_add_globbed_module(<target> URI <uri> [LIBS ...] [EXCLUDE <file>...]): a module made of
# every .h/.cpp, .qml and asset file below the calling folder (assets: files under any "assets"
# folder). A sub-folder with its own CMakeLists.txt is a module of its own: its files are left
# out, as are the sources EXCLUDE names (relative to the folder; a library of their own).
function(kavro_add_globbed_module target)
  cmake_parse_arguments(ARG "" "URI" "LIBS;DEPENDENCIES;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h *.cpp)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM _sources ${ARG_EXCLUDE})
  endif()
  file(GLOB_RECURSE _qml CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.qml)
  file(GLOB_RECURSE _assets CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *)
  list(FILTER _assets INCLUDE REGEX "(^|/)assets/")
  file(GLOB_RECURSE _sub_modules CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
  foreach(_sub IN LISTS _sub_modules)
    get_filename_component(_sub_dir "${_sub}" DIRECTORY)
    foreach(_list _sources _qml _assets)
      list(FILTER ${_list} EXCLUDE REGEX "^${_sub_dir}/")
    endforeach()
  endforeach()
  kavro_add_module(${target} URI ${ARG_URI} SOURCES ${_sources} QML_FILES ${_qml}
                   RESOURCES ${_assets} LIBS ${ARG_LIBS} DEPENDENCIES ${ARG_DEPENDENCIES})
  set_property(GLOBAL APPEND PROPERTY KAVRO_QML_MODULES ${target})
  string(REPLACE "." "_" _plugin_class "${ARG_URI}")
  set_target_properties(${target} PROPERTIES KAVRO_QML_PLUGIN_CLASS ${_plugin_class}Plugin)
endfunction()

# kavro_add_feature(<name> URI <uri> [LIBS ...] [DEPENDENCIES <uri>...]): a feature module; it
# links the core (and LIBS), and its QML sees the core's types (and those of DEPENDENCIES).
function(kavro_add_feature name)
  cmake_parse_arguments(ARG "" "URI" "LIBS;DEPENDENCIES" ${ARGN})
  kavro_add_globbed_module(kavro_${name} URI ${ARG_URI} LIBS kavro_core ${ARG_LIBS}
                           DEPENDENCIES Kavro.Core ${ARG_DEPENDENCIES})
endfunction()

# Adds every direct sub-folder of the calling folder that has a CMakeLists.txt.
function(kavro_add_all_subdirectories)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child IN LISTS _children)
    if(NOT _child STREQUAL "support" AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()

# kavro_qml_modules_of(<out> <target>...): the application's QML modules among the targets and
# everything they link, directly or through other targets, in the order they were declared.
function(kavro_qml_modules_of out)
  get_property(_all GLOBAL PROPERTY KAVRO_QML_MODULES)
  set(_queue ${ARGN})
  set(_seen)
  while(_queue)
    list(POP_FRONT _queue _t)
    if(_t MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(_t "${CMAKE_MATCH_1}")
    endif()
    # Imported targets (Qt, QCoro, ...) never lead back to the application's modules.
    if(_t IN_LIST _seen OR NOT TARGET "${_t}" OR _t MATCHES "::")
      continue()
    endif()
    list(APPEND _seen ${_t})
    get_target_property(_type ${_t} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_links ${_t} LINK_LIBRARIES)
      if(_links)
        list(APPEND _queue ${_links})
      endif()
    endif()
    get_target_property(_links ${_t} INTERFACE_LINK_LIBRARIES)
    if(_links)
      list(APPEND _queue ${_links})
    endif()
  endwhile()
  set(_found)
  foreach(_m IN LISTS _all)
    if(_m IN_LIST _seen)
      list(APPEND _found ${_m})
    endif()
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# kavro_import_qml_modules(<target>): for a program that loads QML. Links the plugin of every
# application QML module the target links (call it after its target_link_libraries) and gives
# it its own "kavro_qml_plugins.h", which imports exactly those plugins.
function(kavro_import_qml_modules target)
  get_target_property(_links ${target} LINK_LIBRARIES)
  kavro_qml_modules_of(_modules ${_links})
  set(_text "// Generated: imports the static QML modules that ${target} links.\n#pragma once\n#include <QtQml/qqmlextensionplugin.h>\n")
  foreach(_m IN LISTS _modules)
    target_link_libraries(${target} PRIVATE ${_m}plugin)
    get_target_property(_class ${_m} KAVRO_QML_PLUGIN_CLASS)
    string(APPEND _text "Q_IMPORT_QML_PLUGIN(${_class})\n")
  endforeach()
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_qml_imports)
  file(GENERATE OUTPUT ${_dir}/kavro_qml_plugins.h CONTENT "${_text}")
  target_include_directories(${target} BEFORE PRIVATE ${_dir})
endfunction()
