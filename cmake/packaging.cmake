# Installing and packaging, laid out as a Debian game package. Below the
# install prefix (/usr in the package, /usr/local for `cmake --install`):
#
#   games/PROGRAM                  a link to lib/games/zommel/PROGRAM, on the PATH
#   lib/games/zommel/PROGRAM       the programs
#   lib/games/zommel/zommel-sounds.so  the game's sound module, loaded from
#                                  the directory of its executable
#   lib/games/zommel/NAME.wav      links to the wave files: the game looks for
#                                  them in the directory of its executable
#   share/games/zommel/NAME.wav    the wave files
#   share/games/zommel/rooms/      the graded room sets as files a player can
#                                  open in the editor: SET.zom and SET.txt
#   share/man/man6/PROGRAM.6.gz    a manual page for each program
#   share/doc/zommel-vrix/         copyright and changelog.gz
#   share/applications, share/metainfo, share/icons/hicolor
#
# `cpack -G DEB` in the build directory makes the package; the test
# package_lintian builds it again and checks it with Debian's lintian.
include(GNUInstallDirs)

# The programs installed, each with its manual page docs/man/PROGRAM.6.
set(ZOMMEL_INSTALLED_PROGRAMS zommel zommel-replay zommel-solve)

set(ZOMMEL_PACKAGE zommel-vrix)
# The date of this version, as the changelog and the metainfo give it.
set(ZOMMEL_RELEASE_DATE 2026-12-11)
# A new version names itself in the changelog and the metainfo too.
file(STRINGS packaging/debian/changelog ZOMMEL_CHANGELOG_TOP LIMIT_COUNT 1)
file(STRINGS assets/desktop/${ZOMMEL_APP_ID}.metainfo.xml ZOMMEL_METAINFO_RELEASE
     REGEX "<release " LIMIT_COUNT 1)
if(NOT ZOMMEL_CHANGELOG_TOP MATCHES "^${ZOMMEL_PACKAGE} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog does not begin with version ${PROJECT_VERSION}")
endif()
if(NOT ZOMMEL_METAINFO_RELEASE MATCHES "version=\"${PROJECT_VERSION}\" date=\"${ZOMMEL_RELEASE_DATE}\"")
    message(FATAL_ERROR "the metainfo's newest release is not ${PROJECT_VERSION} of ${ZOMMEL_RELEASE_DATE}")
endif()
set(ZOMMEL_GAMES_DIR games)
set(ZOMMEL_PROGRAM_DIR lib/games/zommel)
set(ZOMMEL_DATA_DIR share/games/zommel)
set(ZOMMEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${ZOMMEL_PACKAGE})

# Installs LINK, a relative symbolic link to TARGET; both below the prefix.
function(zommel_install_link link target)
    get_filename_component(dir ${link} DIRECTORY)
    file(RELATIVE_PATH relative /${dir} /${target})
    string(CONFIGURE [[
        set(link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@link@")
        get_filename_component(dir "${link}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        message(STATUS "Installing: ${link} -> @relative@")
        file(CREATE_LINK "@relative@" "${link}" SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
    ]] code @ONLY)
    install(CODE "${code}")
endfunction()

install(TARGETS ${ZOMMEL_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${ZOMMEL_PROGRAM_DIR})
install(TARGETS zommel_sound_module LIBRARY DESTINATION ${ZOMMEL_PROGRAM_DIR})
foreach(binary ${ZOMMEL_INSTALLED_PROGRAMS} zommel-sounds.so)
    # A stripped install (the package's) also drops the compiler's notes, as
    # Debian's own packages do.
    string(CONFIGURE [[
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment
                --remove-section=.note
                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@ZOMMEL_PROGRAM_DIR@/@binary@"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()
    ]] code @ONLY)
    install(CODE "${code}")
endforeach()
foreach(program ${ZOMMEL_INSTALLED_PROGRAMS})
    zommel_install_link(${ZOMMEL_GAMES_DIR}/${program} ${ZOMMEL_PROGRAM_DIR}/${program})
endforeach()
foreach(sound ${ZOMMEL_SOUND_FILES})
    install(FILES assets/sounds/${sound} DESTINATION ${ZOMMEL_DATA_DIR})
    zommel_install_link(${ZOMMEL_PROGRAM_DIR}/${sound} ${ZOMMEL_DATA_DIR}/${sound})
endforeach()
# The game plays the sets it has built in; these copies are for the editor.
foreach(set ${ZOMMEL_ROOM_SETS})
    install(FILES assets/rooms/${set}.zom assets/rooms/${set}.txt
        DESTINATION ${ZOMMEL_DATA_DIR}/rooms)
endforeach()

# Manual pages and the changelog, compressed as Debian wants them: gzip -9n
# (no name or time inside, so every build makes the same bytes).
set(ZOMMEL_COMPRESSED_DOCS)
function(zommel_compress source output)
    configure_file(${source} ${output} @ONLY)
    add_custom_command(OUTPUT ${output}.gz
        COMMAND gzip -9nkf ${output}
        DEPENDS ${output}
        VERBATIM)
    set(ZOMMEL_COMPRESSED_DOCS ${ZOMMEL_COMPRESSED_DOCS} ${output}.gz PARENT_SCOPE)
endfunction()
foreach(program ${ZOMMEL_INSTALLED_PROGRAMS})
    zommel_compress(docs/man/${program}.6 ${CMAKE_BINARY_DIR}/man/${program}.6)
    install(FILES ${CMAKE_BINARY_DIR}/man/${program}.6.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
zommel_compress(packaging/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog)
add_custom_target(zommel_docs ALL DEPENDS ${ZOMMEL_COMPRESSED_DOCS})
install(FILES packaging/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${ZOMMEL_DOC_DIR})

# The desktop entry starts the game by its full path, wherever it is installed.
string(CONFIGURE [[
    file(READ "@CMAKE_SOURCE_DIR@/assets/desktop/@ZOMMEL_APP_ID@.desktop" entry)
    string(REPLACE "Exec=zommel" "Exec=${CMAKE_INSTALL_PREFIX}/@ZOMMEL_GAMES_DIR@/zommel"
           entry "${entry}")
    file(WRITE "@CMAKE_BINARY_DIR@/install/@ZOMMEL_APP_ID@.desktop" "${entry}")
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@/applications"
         TYPE FILE FILES "@CMAKE_BINARY_DIR@/install/@ZOMMEL_APP_ID@.desktop")
]] code @ONLY)
install(CODE "${code}")
install(FILES assets/desktop/${ZOMMEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ZOMMEL_ICON_SIZES})
    install(FILES assets/icons/zommel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZOMMEL_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZOMMEL_PACKAGE})
set(CPACK_PACKAGE_VENDOR "The ZOMMEL & VRIX team")
set(CPACK_PACKAGE_CONTACT "The ZOMMEL & VRIX team <team@zommelvrix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade puzzle game with a room editor")
set(CPACK_PACKAGE_DESCRIPTION [[
Steer the heroine ZOMMEL through ten single-screen rooms of ladders, bricks,
stone, false bricks and hidden ladders. Collect every apple, then climb out
through the top of the room once the hidden ladders appear. Bombs burst into
fragments that break bricks, set free the apples and money bags hidden inside
and stop the enemies that climb towards you; broken bricks grow back and shut
in whatever stands in them.

A room editor draws your own set of ten rooms with the mouse, test-plays any
of them and saves the set as a file the game plays. zommel-replay plays rooms
without a window, from input scripts, to check rooms and recorded games;
zommel-solve finds a way to clear a room, or shows that there is none.]])
# Installed below /usr, with DESTDIR, so that install-time paths (the desktop
# entry's) are the package's own.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# Debug symbols stay out of the package.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)

if(ZOMMEL_BUILD_TESTS)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(APPSTREAMCLI appstreamcli)
    if(DESKTOP_FILE_VALIDATE)
        add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE}
                 ${CMAKE_SOURCE_DIR}/assets/desktop/${ZOMMEL_APP_ID}.desktop)
    endif()
    if(APPSTREAMCLI)
        # Not even a pedantic hint.
        add_test(NAME metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net --strict --pedantic
                 ${CMAKE_SOURCE_DIR}/assets/desktop/${ZOMMEL_APP_ID}.metainfo.xml)
        set_tests_properties(metainfo_valid PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)[A-Z]: ")
    endif()
endif()
