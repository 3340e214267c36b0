# The folder of Debian's node modules that holds acorn (package node-acorn),
# which emscripten's JavaScript tools need: Debian's own node finds it by
# itself, any other node only through NODE_PATH. Included by
# cmake/WebBuild.cmake, it sets TAVLORA_NODE_MODULES_DIR; run as a script
# (`cmake -P cmake/NodeModules.cmake`, as scripts/web.sh does), it prints the
# folder, or nothing where there is none.
find_path(TAVLORA_NODE_MODULES_DIR acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH)
if(CMAKE_SCRIPT_MODE_FILE AND TAVLORA_NODE_MODULES_DIR)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${TAVLORA_NODE_MODULES_DIR}")
endif()
