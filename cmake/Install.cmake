# `cmake --install`: the game, its content and its desktop entry in the standard places.
# The installed game finds its content at ../share/stroke-duel/assets from its executable.
include(GNUInstallDirs)

set(SD_APP_ID org.strokeduel.StrokeDuel)
set(SD_DIST ${CMAKE_SOURCE_DIR}/dist/linux)

install(TARGETS stroke-duel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The build's copy: the authored content plus what tools generate into it (sounds).
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stroke-duel/assets)
install(FILES ${SD_DIST}/${SD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SD_DIST}/${SD_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${SD_DIST}/${SD_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${SD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Where the content lies from the installed executable, for the asset root's fallback.
file(RELATIVE_PATH SD_INSTALLED_ASSETS_FROM_BIN
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/stroke-duel/assets)
target_compile_definitions(engine_core PRIVATE SD_INSTALLED_ASSETS_FROM_BIN="${SD_INSTALLED_ASSETS_FROM_BIN}")
