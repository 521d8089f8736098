# cmake --install puts the game where it runs from anywhere: the program and its packed content side by side in one
# folder, a link to the program on the path, a desktop entry with the icon and the software centre's entry, a manual
# page, and the licences and changes.
include(GNUInstallDirs)

set(GAME_FOLDER ${CMAKE_INSTALL_LIBDIR}/zibo-lantern-town)
set(DOC_FOLDER ${CMAKE_INSTALL_DATAROOTDIR}/doc/zibo-lantern-town)
# The desktop entry and the software centre's entry share this name.
set(APP_ID example.zibo_lantern_town.ZiboLanternTown)
set(DEBIAN_FILES ${PROJECT_SOURCE_DIR}/cmake/debian)

install(TARGETS game RUNTIME DESTINATION ${GAME_FOLDER})
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content DESTINATION ${GAME_FOLDER})
# The game finds its content beside its own file, through the link. Under /usr, as in the Debian package, the link goes
# where Debian keeps games; under any other prefix, such as ~/.local, into bin/.
install(CODE "if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(links \$ENV{DESTDIR}/usr/games)
  else()
    set(links \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR})
  endif()
  file(MAKE_DIRECTORY \${links})
  file(CREATE_LINK ../${GAME_FOLDER}/zibo-lantern-town \${links}/zibo-lantern-town SYMBOLIC)")
install(FILES ${PROJECT_SOURCE_DIR}/cmake/desktop/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/share/zibo-lantern-town.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The changelog's first entry is the release: its version must be the project's, and its signature names the packager
# and the day.
set(CHANGELOG ${DEBIAN_FILES}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CHANGELOG})
file(STRINGS ${CHANGELOG} heading LIMIT_COUNT 1)
if(NOT heading MATCHES "^zibo-lantern-town \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${CHANGELOG} begins with \"${heading}\", not with version ${PROJECT_VERSION}")
endif()
set(RELEASE_VERSION ${CMAKE_MATCH_1})
file(STRINGS ${CHANGELOG} signature REGEX "^ -- " LIMIT_COUNT 1)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT signature MATCHES "^ -- ([^<]+<[^>]+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "${CHANGELOG}: the first entry's signature \"${signature}\" names no packager and date")
endif()
set(PACKAGER ${CMAKE_MATCH_1})
list(FIND months ${CMAKE_MATCH_3} month)
if(month LESS 0)
  message(FATAL_ERROR "${CHANGELOG}: the first entry's signature \"${signature}\" names no month")
endif()
math(EXPR month "101 + ${month}")
math(EXPR day "100 + ${CMAKE_MATCH_2}")
string(SUBSTRING ${month} 1 2 month)
string(SUBSTRING ${day} 1 2 day)
set(RELEASE_DATE ${CMAKE_MATCH_4}-${month}-${day})

configure_file(${PROJECT_SOURCE_DIR}/cmake/desktop/${APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/share/${APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/share/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian keeps each package's licences uncompressed, and its changes and manual pages compressed.
execute_process(COMMAND gzip -9 --no-name --stdout ${CHANGELOG} OUTPUT_FILE ${PROJECT_BINARY_DIR}/share/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${DEBIAN_FILES}/copyright ${PROJECT_BINARY_DIR}/share/changelog.gz DESTINATION ${DOC_FOLDER})

# The manual page is the game's own --help, with where it keeps the house.
find_program(HELP2MAN help2man REQUIRED)
set(MANUAL ${PROJECT_BINARY_DIR}/share/zibo-lantern-town.6)
add_custom_command(
  OUTPUT ${MANUAL}.gz
  COMMAND ${HELP2MAN} --section=6 --no-info "--name=a doll-house game for small children"
          --version-string=${PROJECT_VERSION} --include=${DEBIAN_FILES}/manual.h2m --output=${MANUAL} $<TARGET_FILE:game>
  COMMAND gzip -9 --no-name --force ${MANUAL}
  DEPENDS game ${DEBIAN_FILES}/manual.h2m
  COMMENT "Writing the manual page" VERBATIM)
add_custom_target(manual ALL DEPENDS ${MANUAL}.gz)
install(FILES ${MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# ./run package makes a Debian package of the same files, under /usr. The libraries that it needs are found from the
# program; the drivers, which the system loads for it, are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zibo-lantern-town)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "doll-house game for small children")
set(CPACK_PACKAGE_DESCRIPTION "Scroll through four storeys, pick things up, dress the dolls, cook and pour,
and find everything where you left it next time. It sends nothing to anyone
and shows no ads.")
set(CPACK_PACKAGE_CONTACT ${PACKAGER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)
