# The build step of a sub-build (an ExternalProject of ours) that stays inside
# the outer build's job limit. Under Make (the default generator) it is
# $(MAKE), which joins the outer make's jobserver: `cmake --build build -j2`
# runs two compilers in all, never more. Other generators have no jobserver
# to share here, so the sub-build then gets a limit of its own,
# TAVLORA_SUBBUILD_JOBS.
set(TAVLORA_SUBBUILD_JOBS 2 CACHE STRING "Parallel jobs of each sub-build under a generator other than Make")

# tavlora_sub_build_command(<variable> [<command prefix>...]): sets <variable>
# to that build command, run after the prefix (e.g. `cmake -E env ...`).
function(tavlora_sub_build_command variable)
  if(CMAKE_GENERATOR MATCHES "Make")
    set(${variable} ${ARGN} $(MAKE) PARENT_SCOPE)
  else()
    set(${variable} ${ARGN} ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${TAVLORA_SUBBUILD_JOBS} PARENT_SCOPE)
  endif()
endfunction()
