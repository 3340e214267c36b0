# Builds the portable Windows zip: one folder holding the two programs, the
# license and the Turkish read-me, nothing to install. Text files get CR-LF
# line ends and the read-me a UTF-8 byte order mark, so that Notepad on every
# Windows version shows the Turkish letters. The zip is reproducible. Run as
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

# The same inputs give the same zip (sorted entries, one fixed time, no
# owner or access times): packaging/deterministic_zip.py, with Python 3.
find_program(PYTHON3 python3 REQUIRED)
file(REMOVE ${OUTPUT}/${name}.zip)
execute_process(
  COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/../deterministic_zip.py ${OUTPUT}/${name}.zip ${stage}
          ${name}/BENIOKU.txt ${name}/LICENSE.txt ${name}/Tavlora.exe ${name}/tavlora-cli.exe
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make-zip.cmake: could not write ${OUTPUT}/${name}.zip")
endif()
file(REMOVE_RECURSE ${stage})
