# The parts of the build that this configure step leaves out because a tool
# they need is missing (mingw-w64 for Tavlora.exe, emscripten for the web
# page): each is named in ${CMAKE_BINARY_DIR}/skipped-parts.txt, which
# scripts/skipped_tests.py counts as skipped tests, since the tests of such a
# part are never registered. A part switched off by its option is not listed.
set(TAVLORA_SKIPPED_PARTS_FILE ${CMAKE_BINARY_DIR}/skipped-parts.txt)
file(REMOVE ${TAVLORA_SKIPPED_PARTS_FILE})

# tavlora_skip_part("Win32 cross-build: x86_64-w64-mingw32-g++ not found, ...")
function(tavlora_skip_part text)
  message(STATUS "${text}")
  file(APPEND ${TAVLORA_SKIPPED_PARTS_FILE} "${text}\n")
endfunction()
