# What `cmake --install` puts on a Linux system besides the two programs, and
# the Debian package CPack makes from exactly that install. Included last from
# the top-level CMakeLists.txt, so the program targets already exist.
#
#   cmake --install <build> --prefix /usr/local     install for this machine
#   cpack --config <build>/CPackConfig.cmake -B DIR make DIR/tavlora_<ver>_<arch>.deb
#
# The Windows zip is made by the native build too (target `win64-zip`); the
# cross build itself packages nothing.
if(WIN32)
  return()
endif()

set(TAVLORA_APP_ID org.tavlora.Tavlora)
# Where the project's web pages and screenshots are published; AppStream
# requires web URLs for them. Change it once, here or with -D, on publishing.
set(TAVLORA_WEB_BASE "https://tavlora.example" CACHE STRING
    "Web address of the project's pages, used in the AppStream metadata")

set(_pkg_linux ${PROJECT_SOURCE_DIR}/packaging/linux)
set(_pkg_out ${CMAKE_BINARY_DIR}/packaging)
set(_icon_dir ${PROJECT_SOURCE_DIR}/ui/icons)
set(_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tavlora)

# --- Programs ---------------------------------------------------------------
# tavlora and tavlora-cli install themselves (ui/qt/, cli/); the package
# holds whatever those rules install.

# --- Desktop integration ----------------------------------------------------
install(FILES ${_pkg_linux}/${TAVLORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${_pkg_linux}/${TAVLORA_APP_ID}.metainfo.xml.in
               ${_pkg_out}/${TAVLORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_pkg_out}/${TAVLORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn once (the SVG) and rendered to every size the Windows
# icon holds; the hicolor theme gets all of them under the application id.
foreach(size 16 32 48 64 128)
  install(FILES ${_icon_dir}/tavlora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TAVLORA_APP_ID}.png)
endforeach()
install(FILES ${_icon_dir}/tavlora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TAVLORA_APP_ID}.svg)

# --- Manual pages, changelog, copyright ---------------------------------------
# Debian wants them compressed with gzip -n (no name or time stamp inside, so
# that two builds of the same sources give the same package).
find_program(TAVLORA_GZIP gzip REQUIRED)
set(_compressed)
foreach(page tavlora-cli.1 tavlora-cli.tr.1 tavlora.1 changelog)
  add_custom_command(
    OUTPUT ${_pkg_out}/${page}.gz
    COMMAND ${TAVLORA_GZIP} -9 -n -c ${_pkg_linux}/${page} > ${_pkg_out}/${page}.gz
    DEPENDS ${_pkg_linux}/${page}
    COMMENT "Compressing ${page}"
    VERBATIM)
  list(APPEND _compressed ${_pkg_out}/${page}.gz)
endforeach()
add_custom_target(tavlora_packaging_files ALL DEPENDS ${_compressed})

install(FILES ${_pkg_out}/tavlora-cli.1.gz ${_pkg_out}/tavlora.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The Turkish manual page, which man shows under a Turkish locale.
install(FILES ${_pkg_out}/tavlora-cli.tr.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/tr/man1 RENAME tavlora-cli.1.gz)
install(FILES ${_pkg_linux}/copyright ${_pkg_out}/changelog.gz DESTINATION ${_doc_dir})

# --- Windows zip ----------------------------------------------------------------
# Tavlora-<version>-win64.zip from the Win32 sub-build's programs, remade on
# every build (it takes a fraction of a second) because the sub-build itself
# decides whether its programs changed.
if(TARGET tavlora_win32_cross)
  set(_zip_readme ${_pkg_out}/BENIOKU.txt)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/BENIOKU.txt.in ${_zip_readme} @ONLY)
  set(_win32_gui ${TAVLORA_WIN32_EXE_DIR}/Tavlora.exe)
  set(_win32_cli ${TAVLORA_WIN32_EXE_DIR}/tavlora-cli.exe)
  # Tells tests/packaging which programs the zip must hold.
  file(WRITE ${_pkg_out}/win64-zip.inputs "TAVLORA_EXE='${_win32_gui}'\nCLI_EXE='${_win32_cli}'\n")
  add_custom_target(win64-zip ALL
    COMMAND ${CMAKE_COMMAND}
            -DTAVLORA_EXE=${_win32_gui} -DCLI_EXE=${_win32_cli}
            -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DREADME=${_zip_readme}
            -DVERSION=${PROJECT_VERSION} -DOUTPUT=${_pkg_out}
            -P ${PROJECT_SOURCE_DIR}/packaging/windows/make-zip.cmake
    BYPRODUCTS ${_pkg_out}/Tavlora-${PROJECT_VERSION}-win64.zip
    COMMENT "Packing Tavlora-${PROJECT_VERSION}-win64.zip"
    VERBATIM)
  add_dependencies(win64-zip tavlora_win32_cross)
else()
  file(REMOVE ${_pkg_out}/win64-zip.inputs)
endif()

# --- Debian package -----------------------------------------------------------
# cpack (and `make install`) install what is built and build nothing first:
# the package test runs cpack while other tests run the build's programs, and
# must not relink them underneath.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavlora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavlora developers")
set(CPACK_PACKAGE_CONTACT "Tavlora developers <developers@tavlora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ALES score calculator / ALES puan hesaplayıcı")
set(CPACK_PACKAGE_DESCRIPTION [=[Tavlora estimates a candidate's quantitative, verbal and equal-weight
ALES scores from the net counts of the exam's three sections, with the
means and standard deviations of the 2008 exam. The package holds the
desktop calculator window (tavlora) and the same calculation on the
command line, for one set of nets or a whole file (tavlora-cli).

Türkçe: Tavlora, sınavın üç bölümündeki net sayılarından Sayısal, Sözel
ve Eşit Ağırlık ALES puanlarını 2008 sınavının ortalama ve standart
sapmalarıyla tahmin eden bir hesaplayıcıdır.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVLORA_WEB_BASE}/")
# Depends is computed by dpkg-shlibdeps from the libraries the binaries
# actually link (Qt, libstdc++, libc), never listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: Qt's own translations, so that the window's standard
# texts (a message box's button, a field's context menu) are in the user's
# language. dpkg-shlibdeps appends its list to this one.
if(TARGET tavlora)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
