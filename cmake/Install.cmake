# `cmake --install BUILD --prefix P` puts the game into a standard prefix:
#   P/bin/fenwater                              the launcher (packaging/fenwater.in)
#   P/libexec/fenwater/fenwater                 the program itself
#   P/share/fenwater/                           data/, res/, main.pak, link.url
#   P/share/applications/APP_ID.desktop         the menu entry
#   P/share/icons/hicolor/NxN/apps/APP_ID.png   the icon at the theme's fixed sizes
#   P/share/icons/hicolor/scalable/apps/APP_ID.svg
#   P/share/metainfo/APP_ID.metainfo.xml        the software-centre description
# The game reads its data relative to its working folder, which is the program's own folder
# unless -changedir names another: the launcher passes the data folder there, found relative
# to the launcher itself, so the prefix can be moved and the game started from anywhere.
# Nothing is ever written below the prefix: profiles, settings, the log and caches go to the
# per-user folders.
include(GNUInstallDirs)

set(FEN_APP_ID "org.brightfold.Fenwater")
set(FEN_INSTALL_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/fenwater" CACHE STRING
    "Where the game's program goes, relative to the prefix")
set(FEN_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/fenwater" CACHE STRING
    "Where the game's data goes, relative to the prefix")
foreach(dir FEN_INSTALL_PROGRAM_DIR FEN_INSTALL_DATA_DIR CMAKE_INSTALL_BINDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix: the launcher finds the game "
                        "from its own place")
  endif()
endforeach()

# The launcher's ways from its folder to the program and to the data.
file(RELATIVE_PATH FEN_LAUNCH_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${FEN_INSTALL_PROGRAM_DIR}/fenwater)
file(RELATIVE_PATH FEN_LAUNCH_DATA /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${FEN_INSTALL_DATA_DIR})
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
configure_file(${packaging}/fenwater.in ${CMAKE_BINARY_DIR}/packaging/fenwater @ONLY)
configure_file(${packaging}/${FEN_APP_ID}.desktop ${CMAKE_BINARY_DIR}/packaging/${FEN_APP_ID}.desktop
               COPYONLY)
configure_file(${packaging}/${FEN_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${FEN_APP_ID}.metainfo.xml COPYONLY)

install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/fenwater DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS fenwater RUNTIME DESTINATION ${FEN_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${FEN_BIN_DIR}/data ${FEN_BIN_DIR}/res DESTINATION ${FEN_INSTALL_DATA_DIR})
install(FILES ${FEN_BIN_DIR}/main.pak ${FEN_BIN_DIR}/link.url DESTINATION ${FEN_INSTALL_DATA_DIR})

install(FILES ${CMAKE_BINARY_DIR}/packaging/${FEN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${FEN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
get_property(icon_svg GLOBAL PROPERTY FEN_ICON_SVG)
get_property(icon_png_dir GLOBAL PROPERTY FEN_ICON_PNG_DIR)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${icon_png_dir}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${FEN_APP_ID}.png)
endforeach()
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${FEN_APP_ID}.svg)

# `cmake --build BUILD --target uninstall` removes what the last install put down (the
# install manifest lists it), and the folders of ours that it leaves empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DDATA_DIR=${FEN_INSTALL_DATA_DIR} -DPROGRAM_DIR=${FEN_INSTALL_PROGRAM_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed game"
  VERBATIM)

# The install test installs everything: the icons too.
if(TARGET fen_tests_end_to_end AND TARGET fen_icons)
  add_dependencies(fen_tests_end_to_end fen_icons)
endif()
