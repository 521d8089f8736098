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
