# Install rules and the quick Debian package (CPack). The data files live in dist/; the version
# comes from project(VERSION ...) and must be the newest entry of debian/changelog, which also
# gives the release history, the manual page's date and the packages' time stamps.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/debianfields.cmake)

# The AppStream component id: a reverse domain name, as AppStream asks; the desktop entry keeps
# the program's name, which the window announces as its desktop file (see the note in
# ARCHITECTURE.md).
set(LESSON_APP_ID "org.polygon_angles.lesson")
# Empty until the project has a web site: then the metadata names it and its screenshot, and
# the CPack package its Homepage.
set(LESSON_HOMEPAGE "" CACHE STRING "The project's home page (https://...), if it has one")

# A new changelog entry or control field reaches the generated files at the next build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/debian/changelog ${PROJECT_SOURCE_DIR}/debian/control)
lesson_read_changelog(${PROJECT_SOURCE_DIR}/debian/changelog)
if(NOT LESSON_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog is at ${LESSON_CHANGELOG_VERSION}, "
                        "project(VERSION) at ${PROJECT_VERSION}: add a changelog entry")
endif()
lesson_control_field(LESSON_MAINTAINER Maintainer)

if(LESSON_HOMEPAGE)
    string(CONCAT LESSON_METAINFO_WEB
        "  <url type=\"homepage\">${LESSON_HOMEPAGE}</url>\n"
        "  <screenshots>\n"
        "    <screenshot type=\"default\">\n"
        "      <caption>Start picture: figures and angle marks</caption>\n"
        "      <image type=\"source\" width=\"1024\" height=\"687\">"
        "${LESSON_HOMEPAGE}/doc/screenshot.png</image>\n"
        "    </screenshot>\n"
        "  </screenshots>\n")
else()
    set(LESSON_METAINFO_WEB "")
endif()

set(LESSON_DIST ${PROJECT_SOURCE_DIR}/dist)
set(LESSON_DIST_OUT ${PROJECT_BINARY_DIR}/dist)
configure_file(${LESSON_DIST}/polygon-angles.metainfo.xml.in
               ${LESSON_DIST_OUT}/${LESSON_APP_ID}.metainfo.xml @ONLY)
configure_file(${LESSON_DIST}/polygon-angles.1.in ${LESSON_DIST_OUT}/polygon-angles.1 @ONLY)

install(TARGETS polygon-angles
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)
if(UNIX AND NOT APPLE AND CMAKE_OBJCOPY)
    # A stripped install (CPack's) also drops the compiler's version notes, as dh_strip does.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/polygon-angles\")
        endif()")
endif()

if(UNIX AND NOT APPLE)
    set(LESSON_MAN_PAGE ${LESSON_DIST_OUT}/polygon-angles.1)
    find_program(GZIP_PROGRAM gzip)
    if(GZIP_PROGRAM)
        # Manual pages ship compressed; -n keeps the archive free of time stamps.
        add_custom_command(OUTPUT ${LESSON_DIST_OUT}/polygon-angles.1.gz
                           COMMAND ${GZIP_PROGRAM} -9nc ${LESSON_MAN_PAGE}
                                   > ${LESSON_DIST_OUT}/polygon-angles.1.gz
                           DEPENDS ${LESSON_MAN_PAGE} VERBATIM)
        # Debian's packages carry their changelog (the source package's own tools install it
        # there as well).
        add_custom_command(OUTPUT ${LESSON_DIST_OUT}/changelog.gz
                           COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/debian/changelog
                                   > ${LESSON_DIST_OUT}/changelog.gz
                           DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog VERBATIM)
        add_custom_target(lesson-manpage ALL DEPENDS ${LESSON_DIST_OUT}/polygon-angles.1.gz
                                                     ${LESSON_DIST_OUT}/changelog.gz)
        set(LESSON_MAN_PAGE ${LESSON_DIST_OUT}/polygon-angles.1.gz)
        install(FILES ${LESSON_DIST_OUT}/changelog.gz
                DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/polygon-angles)
    endif()

    install(FILES ${LESSON_DIST}/polygon-angles.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${LESSON_DIST}/icons/polygon-angles-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME polygon-angles.png)
    endforeach()
    install(FILES ${LESSON_DIST}/icons/polygon-angles.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${LESSON_DIST_OUT}/${LESSON_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${LESSON_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    # The machine-readable copyright file that the source package ships as well.
    install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/polygon-angles)
else()
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
endif()

# The quick package from a developer's build: `cpack -G DEB` in the build directory. Its
# maintainer, relations and description are debian/control's; a package for a repository is
# built from the source package (dpkg-buildpackage), which also hardens the program.
set(CPACK_PACKAGE_NAME polygon-angles)
set(CPACK_PACKAGE_VENDOR "The polygon-angles authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
lesson_control_field(lesson_description Description)
string(FIND "${lesson_description}" "\n" lesson_eol)
string(SUBSTRING "${lesson_description}" 0 ${lesson_eol} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR lesson_eol "${lesson_eol} + 1")
string(SUBSTRING "${lesson_description}" ${lesson_eol} -1 CPACK_PACKAGE_DESCRIPTION)
# CPack marks paragraph breaks itself: a blank line here becomes the " ." of the control file.
string(REPLACE "\n.\n" "\n\n" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LESSON_MAINTAINER})
lesson_control_field(CPACK_DEBIAN_PACKAGE_SECTION Section)
if(LESSON_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LESSON_HOMEPAGE})
endif()
# Qt, the C++ runtime and the CUPS client library come from dpkg-shlibdeps (Qt's GUI library
# carries the X11 platform plugin); the rest is loaded at run time rather than linked and is
# named in debian/control: the fonts and Qt's Japanese strings for its standard dialogs (the
# interface is Japanese throughout), Wayland's platform plugin, a Japanese input method.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
lesson_control_relations(CPACK_DEBIAN_PACKAGE_DEPENDS Depends)
lesson_control_relations(CPACK_DEBIAN_PACKAGE_RECOMMENDS Recommends)
lesson_control_relations(CPACK_DEBIAN_PACKAGE_SUGGESTS Suggests)
# The same bytes from the same commit: the archive's time stamps are the changelog's (CPack
# reads SOURCE_DATE_EPOCH), unless the caller sets another.
set(LESSON_CPACK_SETTINGS ${PROJECT_BINARY_DIR}/CPackLessonSettings.cmake)
file(WRITE ${LESSON_CPACK_SETTINGS}
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
     "    set(ENV{SOURCE_DATE_EPOCH} ${LESSON_CHANGELOG_EPOCH})\n"
     "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${LESSON_CPACK_SETTINGS})
if(NOT CPACK_GENERATOR AND UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
endif()
include(CPack)
