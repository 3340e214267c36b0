# Builds the portable Windows zip: one folder holding the two programs, the
# license and the Turkish read-me, nothing to install. Text files get CR-LF
# line ends and the read-me a UTF-8 byte order mark, so that Notepad on every
# Windows version shows the Turkish letters. Run as
#   cmake -DTAVLORA_EXE=... -DCLI_EXE=... -DLICENSE=... -DREADME=... -DVERSION=...
#         -DOUTPUT=<dir> -P make-zip.cmake
foreach(var TAVLORA_EXE CLI_EXE LICENSE README VERSION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make-zip.cmake: ${var} is not set")
  endif()
endforeach()

set(name Tavlora-${VERSION}-win64)
set(stage ${OUTPUT}/${name}.stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${name})

file(COPY_FILE ${TAVLORA_EXE} ${stage}/${name}/Tavlora.exe)
file(COPY_FILE ${CLI_EXE} ${stage}/${name}/tavlora-cli.exe)

function(write_windows_text source destination prefix)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${prefix}${text}")
endfunction()
write_windows_text(${LICENSE} ${stage}/${name}/LICENSE.txt "")
string(ASCII 239 187 191 bom)
write_windows_text(${README} ${stage}/${name}/BENIOKU.txt "${bom}")

# The same inputs give the same zip: entries in a fixed (sorted) order, each
# with the time of the last commit (SOURCE_DATE_EPOCH) or, without one, a
# fixed time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} 315532800)  # 1980-01-01, the earliest time a zip holds
endif()
string(TIMESTAMP mtime "%Y-%m-%d %H:%M:%S UTC" UTC)  # from SOURCE_DATE_EPOCH
file(REMOVE ${OUTPUT}/${name}.zip)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT}/${name}.zip --format=zip --mtime=${mtime}
          ${name}/BENIOKU.txt ${name}/LICENSE.txt ${name}/Tavlora.exe ${name}/tavlora-cli.exe
  WORKING_DIRECTORY ${stage}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make-zip.cmake: could not write ${OUTPUT}/${name}.zip")
endif()
file(REMOVE_RECURSE ${stage})
