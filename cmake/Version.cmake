# The one version number of Tavlora (cmake/ProjectVersion.cmake), which the
# build's project() declares, made available to sources as
# ${CMAKE_BINARY_DIR}/generated/tavlora_version.h through the INTERFACE target
# `tavlora::version`, for the window caption, the Windows version resource and
# --version alike.
if(NOT PROJECT_VERSION STREQUAL TAVLORA_VERSION OR PROJECT_VERSION_PATCH STREQUAL "")
  message(FATAL_ERROR "Version.cmake needs project(... VERSION \${TAVLORA_VERSION}) first")
endif()

set(TAVLORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tavlora_version.h.in
               ${TAVLORA_GENERATED_DIR}/tavlora_version.h @ONLY)

add_library(tavlora_version INTERFACE)
add_library(tavlora::version ALIAS tavlora_version)
target_include_directories(tavlora_version INTERFACE ${TAVLORA_GENERATED_DIR})
