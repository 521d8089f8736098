# cmake --install puts the game where it runs from anywhere: the program and its packed content side by side in one
# folder, a link to the program on the path, and a desktop entry with the icon.
include(GNUInstallDirs)

set(GAME_FOLDER ${CMAKE_INSTALL_LIBDIR}/zibo-lantern-town)
install(TARGETS game RUNTIME DESTINATION ${GAME_FOLDER})
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content DESTINATION ${GAME_FOLDER})
# The game finds its content beside its own file, through the link.
install(CODE "file(MAKE_DIRECTORY \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR})
  file(CREATE_LINK ../${GAME_FOLDER}/zibo-lantern-town
       \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zibo-lantern-town SYMBOLIC)")
install(FILES ${PROJECT_SOURCE_DIR}/cmake/desktop/zibo-lantern-town.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/share/zibo-lantern-town.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# ./run package makes a Debian package of the same files, under /usr. The libraries that it needs are found from the
# program; the drivers, which the system loads for it, are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zibo-lantern-town)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A doll-house game for small children")
set(CPACK_PACKAGE_DESCRIPTION "Scroll through four storeys, pick things up, dress the dolls, cook and pour, and find
everything where you left it next time. It sends nothing to anyone and shows no ads.")
set(CPACK_PACKAGE_CONTACT "The Zibo Lantern Town developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)
