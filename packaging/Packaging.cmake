# Installation into the usual places of a Linux desktop, and the Debian package built by CPack.
# `cmake --install <build> --prefix ~/.local` installs for one user; `cpack -G DEB` in a build
# directory builds clipmara_<version>_<arch>.deb with dependencies computed by dpkg-shlibdeps.

if(NOT TARGET clipmara)
  return()
endif()

include(GNUInstallDirs)

set(CLIPMARA_HOMEPAGE "https://github.com/clipmara/clipmara" CACHE STRING "The project's home page, named by the package")
set(CLIPMARA_MAINTAINER "The Clipmara team <team@clipmara.org>" CACHE STRING "The package's maintainer")
set(data ${PROJECT_SOURCE_DIR}/data)
set(generated ${PROJECT_BINARY_DIR}/packaging)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/clipmara)

install(TARGETS clipmara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${data}/clipmara.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/org.clipmara.Clipmara.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/icons/clipmara.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(GLOB icon_sizes RELATIVE ${data}/icons CONFIGURE_DEPENDS ${data}/icons/*x*/clipmara.png)
foreach(icon IN LISTS icon_sizes)
  get_filename_component(size ${icon} DIRECTORY)
  install(FILES ${data}/icons/${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

# The licence as a machine-readable Debian copyright file: the MIT text below its heading and
# copyright line, indented, blank lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence " ${licence}")
set(CLIPMARA_LICENCE_TEXT "${licence}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${generated}/copyright @ONLY)
install(FILES ${generated}/copyright DESTINATION ${docdir})

# Manual page and changelog, compressed reproducibly (no name, no time stamp) as Debian wants them.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(pair "${data}/clipmara.1|clipmara.1.gz" "${CMAKE_CURRENT_LIST_DIR}/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${generated}/${target}
    COMMAND ${GZIP} -9 -n -c ${source} > ${generated}/${target}
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${generated}/${target})
endforeach()
add_custom_target(clipmara_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${generated}/clipmara.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/changelog.gz DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME clipmara)
set(CPACK_PACKAGE_VENDOR "The Clipmara team")
set(CPACK_PACKAGE_CONTACT "${CLIPMARA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clipboard assistant for the Linux desktop")
set(CPACK_PACKAGE_DESCRIPTION [=[
Clipmara lives in the system tray and watches the clipboard. In Plain Text
mode it turns every copied text into clean plain text at once. In Cuewise
mode it recognises what was copied (a link, an e-mail address, a phone
number, a date, a colour, an arithmetic expression, coordinates, JSON or
formatted text) and offers fitting actions in a small panel at the pointer.

Every handled copy is recorded in a searchable history. Nothing leaves the
machine, and secret copies from password managers are ignored.]=])
set(CPACK_PACKAGE_HOMEPAGE_URL "${CLIPMARA_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CLIPMARA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Nothing added by hand: the plugins Qt loads at run time (xcb platform, SVG) come with libqt6gui6
# and libqt6svg6, which dpkg-shlibdeps finds; tests/package checks that against a running program.
# The help and about texts carry colour emoji, which only a colour emoji font draws.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-color-emoji")
# Links and calendars open through xdg-open and xdg-mime.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

if(CLIPMARA_TESTS AND NOT CLIPMARA_SANITIZE)
  add_subdirectory(tests/package)
endif()
