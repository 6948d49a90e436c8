# Install rules and the Debian package. The data files live in dist/; the version comes from
# project(VERSION ...).
include(GNUInstallDirs)

# The AppStream component id (a reverse domain name), the home page named in the metadata and
# the package, and the package's maintainer.
set(LESSON_APP_ID "org.polygon_angles.lesson")
set(LESSON_HOMEPAGE "https://polygon-angles.example.org")
set(LESSON_MAINTAINER "The polygon-angles authors <maintainers@polygon-angles.example.org>")
# The date of this version, for the metadata's release entry and the manual page.
set(LESSON_RELEASE_DATE "2026-12-22")

set(LESSON_DIST ${PROJECT_SOURCE_DIR}/dist)
set(LESSON_DIST_OUT ${PROJECT_BINARY_DIR}/dist)
configure_file(${LESSON_DIST}/polygon-angles.metainfo.xml.in
               ${LESSON_DIST_OUT}/${LESSON_APP_ID}.metainfo.xml @ONLY)
configure_file(${LESSON_DIST}/polygon-angles.1.in ${LESSON_DIST_OUT}/polygon-angles.1 @ONLY)

install(TARGETS polygon-angles
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)

if(UNIX AND NOT APPLE)
    set(LESSON_MAN_PAGE ${LESSON_DIST_OUT}/polygon-angles.1)
    find_program(GZIP_PROGRAM gzip)
    if(GZIP_PROGRAM)
        # Manual pages ship compressed; -n keeps the archive free of time stamps.
        add_custom_command(OUTPUT ${LESSON_DIST_OUT}/polygon-angles.1.gz
                           COMMAND ${GZIP_PROGRAM} -9nc ${LESSON_MAN_PAGE}
                                   > ${LESSON_DIST_OUT}/polygon-angles.1.gz
                           DEPENDS ${LESSON_MAN_PAGE} VERBATIM)
        add_custom_target(lesson-manpage ALL DEPENDS ${LESSON_DIST_OUT}/polygon-angles.1.gz)
        set(LESSON_MAN_PAGE ${LESSON_DIST_OUT}/polygon-angles.1.gz)
    endif()

    install(FILES ${LESSON_DIST}/polygon-angles.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 32 48 64 128 256)
        install(FILES ${LESSON_DIST}/icons/polygon-angles-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME polygon-angles.png)
    endforeach()
    install(FILES ${LESSON_DIST}/icons/polygon-angles.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${LESSON_DIST_OUT}/${LESSON_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${LESSON_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/polygon-angles RENAME copyright)
else()
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
endif()

set(CPACK_PACKAGE_NAME polygon-angles)
set(CPACK_PACKAGE_VENDOR "The polygon-angles authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive geometry lesson on the angle sums of polygons")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Pupils drag the corners of a quadrilateral with a triangle inside it; the lesson measures\n"
    "every angle, shows whole degrees beside the fixed sums 360, 900 and 1260 and marks each\n"
    "angle with a coloured fan. A memo pen, straight lines, auxiliary lines, a grid and\n"
    "printing with the pupil's name go with it. The interface is Japanese.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LESSON_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LESSON_HOMEPAGE})
# Qt, the C++ runtime and the CUPS client library come from dpkg-shlibdeps. What is loaded at
# run time rather than linked has to be named here: the fonts, and Qt's platform plugins,
# without which no window can open (Qt's own package only recommends them). Qt's Japanese
# strings for its standard dialogs are welcome but not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
if(NOT CPACK_GENERATOR AND UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
endif()
include(CPack)
