# The web page inside the native build: web/ built with emscripten as an
# ExternalProject (its own build tree, configured with emcmake), so that one
# `cmake --build` also makes the site in ${TAVLORA_WEB_SITE_DIR}, where the
# tests of tests/web find it. scripts/web.sh builds the same project into
# build-web/ for serving and releases.
find_program(TAVLORA_EMCMAKE emcmake)
if(NOT TAVLORA_EMCMAKE)
  tavlora_skip_part("Web build: emcmake not found (package emscripten), the site is not built and its tests are not run")
  return()
endif()

# Emscripten's tools need Debian's acorn module (cmake/NodeModules.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/NodeModules.cmake)
set(_web_env ${CMAKE_COMMAND} -E env)
if(TAVLORA_NODE_MODULES_DIR)
  list(APPEND _web_env "NODE_PATH=${TAVLORA_NODE_MODULES_DIR}")
endif()

include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/SubBuild.cmake)
tavlora_sub_build_command(_web_build ${_web_env})
# Not build/web: the native build keeps web/src there.
set(TAVLORA_WEB_BINARY_DIR ${CMAKE_BINARY_DIR}/web-wasm)
set(TAVLORA_WEB_SITE_DIR ${TAVLORA_WEB_BINARY_DIR}/site)
ExternalProject_Add(tavlora_web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/web
  BINARY_DIR ${TAVLORA_WEB_BINARY_DIR}
  CONFIGURE_COMMAND ${_web_env} ${TAVLORA_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
                    -DCMAKE_BUILD_TYPE=Release
  BUILD_COMMAND ${_web_build}
  # The sub-build tracks its own sources; always ask it whether anything changed.
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
)
message(STATUS "Web build: the site goes to ${TAVLORA_WEB_SITE_DIR}")
