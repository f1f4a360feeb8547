# Install rules and the Debian package. Only the program and its desktop data are installed, all in
# the "program" component; the static libraries, the tests and the benchmarks never are.
include(GNUInstallDirs)

set(VORTALIS_APP_ID org.vortalis.Vortalis)
set(desktop_data ${CMAKE_SOURCE_DIR}/content/desktop)
set(pictures ${CMAKE_SOURCE_DIR}/content/pictures)

install(TARGETS vortalis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${desktop_data}/${VORTALIS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${desktop_data}/${VORTALIS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
install(FILES ${desktop_data}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)

# The change log and the manual page, compressed as Debian wants them: the most gzip can do, and
# no name or time stamp inside, so that the same sources give the same package.
set(compressed_docs)
foreach(doc changelog vortalis.1)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
                       COMMAND gzip -9nc ${desktop_data}/${doc} > ${CMAKE_BINARY_DIR}/${doc}.gz
                       DEPENDS ${desktop_data}/${doc} VERBATIM)
    list(APPEND compressed_docs ${CMAKE_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/vortalis.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT program)

# The icon under the application id, so that Icon= in the menu entry and the running windows
# (QGuiApplication::setDesktopFileName) find it in the hicolor theme.
foreach(size 48 128 256)
    install(FILES ${pictures}/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VORTALIS_APP_ID}.png COMPONENT program)
endforeach()
install(FILES ${pictures}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VORTALIS_APP_ID}.svg COMPONENT program)

# `cpack -G DEB`: one package, vortalis_<version>_<arch>.deb, from the "program" component only,
# so that an install rule added elsewhere without a component cannot slip into it.
set(CPACK_PACKAGE_NAME vortalis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vortalis developers")
set(CPACK_PACKAGE_CONTACT "The Vortalis developers <team@vortalis.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://vortalis.org)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "career-guidance questionnaires in Russian")
set(CPACK_PACKAGE_DESCRIPTION [=[
Ворталис is a desktop program for career guidance in Russian. A person choosing
a line of work takes up to six short questionnaires in any order: four rating
questionnaires, one on life values compared in pairs and one on now-or-later
choices. Each ends in a result table or a set of bars, which can be saved as a
picture. The program needs no account and no network connection, and keeps no
answers.]=])
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's type face, Tahoma, comes from Wine's fonts; without them it falls back to DejaVu Sans.
# On a Wayland desktop the whole-screen picture is taken through xdg-desktop-portal (the desktop's
# own back end provides its Screenshot interface); without it the picture is the window on black.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, xdg-desktop-portal")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
