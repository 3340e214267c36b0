# The one version number of Tavlora is the top-level project(Tavlora VERSION
# ...). This makes it available to sources as ${CMAKE_BINARY_DIR}/generated/
# tavlora_version.h through the INTERFACE target `tavlora_version`, for the
# window caption, the Windows version resource and --version alike.
if(NOT DEFINED Tavlora_VERSION_PATCH OR Tavlora_VERSION_PATCH STREQUAL "")
  message(FATAL_ERROR "Version.cmake needs project(Tavlora VERSION major.minor.patch) first")
endif()

set(TAVLORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tavlora_version.h.in
               ${TAVLORA_GENERATED_DIR}/tavlora_version.h @ONLY)

add_library(tavlora_version INTERFACE)
target_include_directories(tavlora_version INTERFACE ${TAVLORA_GENERATED_DIR})
