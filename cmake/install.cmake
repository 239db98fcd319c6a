# What `cmake --install` puts where (GNUInstallDirs): the program and the
# authoring tools in bin/, the episode's data in share/vexmoor/, a desktop
# entry, icons and AppStream metainfo for the desktop, and the docs with the
# licences. An installed vexm finds its data through the path from its own
# folder to share/vexmoor/.
include(GNUInstallDirs)

set(VEXM_APP_ID org.vexmoor.vexm)
set(VEXM_VERSION "1.0" CACHE STRING "The version the metainfo names")
set(VEXM_DATA_DIR "" CACHE PATH "The folder of the loader.kaf and vexm.kgf to install (empty: the demo's)")
set(VEXM_ICON_SQUARE "19;40;56" CACHE STRING "The square of the intro picture the icon is drawn from: X;Y;SIDE")
set(VEXM_SCREENSHOT_URL "https://vexmoor.example/screenshots/main-menu.png" CACHE STRING
    "Where share/vexmoor/screenshots/main-menu.png is published, for the metainfo")
string(TIMESTAMP VEXM_RELEASE_DATE "%Y-%m-%d" UTC)   # SOURCE_DATE_EPOCH when set

set(VEXM_DATA_REL vexmoor)
file(RELATIVE_PATH VEXM_SHARE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/${VEXM_DATA_REL})
set_property(SOURCE src/shell/folders.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             VEXM_SHARE_FROM_BIN="${VEXM_SHARE_FROM_BIN}/")

set(VEXM_DESKTOP ${CMAKE_BINARY_DIR}/desktop)
configure_file(data/desktop/vexm.desktop.in ${VEXM_DESKTOP}/${VEXM_APP_ID}.desktop @ONLY)
configure_file(data/desktop/vexm.metainfo.xml.in ${VEXM_DESKTOP}/${VEXM_APP_ID}.metainfo.xml @ONLY)

install(TARGETS vexm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kaf)
  install(TARGETS kaf kgf mapfacts RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${VEXM_DESKTOP}/${VEXM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VEXM_DESKTOP}/${VEXM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES README.md LICENSE docs/departures.md docs/kept-behaviours.md docs/design.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY LICENSES DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(VEXM_DATA_DIR)
  set(VEXM_DATA ${VEXM_DATA_DIR})
elseif(TARGET demo)
  set(VEXM_DATA ${CMAKE_BINARY_DIR}/demo)
endif()
if(VEXM_DATA)
  install(FILES ${VEXM_DATA}/loader.kaf ${VEXM_DATA}/vexm.kgf DESTINATION ${CMAKE_INSTALL_DATADIR}/${VEXM_DATA_REL})
endif()

# The icons and the main menu's screenshot, drawn from the data's own art:
# the intro picture for the icons, the menu as the program shows it (on the
# headless platform, in a copy of the art file). They are drawn again only
# when the art file's bytes or a program that draws them changed: the copy
# of the art file keeps its time while its bytes stay the same (the demo
# distribution is made anew on every build), so a build that changed
# nothing only compares that file.
if(VEXM_DATA AND TARGET kaf AND TARGET mkicon AND TARGET expectframe)
  list(GET VEXM_ICON_SQUARE 0 icon_x)
  list(GET VEXM_ICON_SQUARE 1 icon_y)
  list(GET VEXM_ICON_SQUARE 2 icon_side)
  set(art ${VEXM_DESKTOP}/art)
  set(art_kaf ${art}/frame/loader.kaf)
  set(icons "")
  set(icon_commands "")
  foreach(size 32 64 128)
    list(APPEND icons ${VEXM_DESKTOP}/icon-${size}.png)
    list(APPEND icon_commands COMMAND $<TARGET_FILE:mkicon> ${art}/intro.png ${icon_x} ${icon_y} ${icon_side} ${size}
         ${VEXM_DESKTOP}/icon-${size}.png)
    install(FILES ${VEXM_DESKTOP}/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VEXM_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${art_kaf}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${art}/frame
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VEXM_DATA}/loader.kaf ${art_kaf}
    DEPENDS ${VEXM_DATA}/loader.kaf
    COMMENT "Comparing ${VEXM_DATA}/loader.kaf with the icons' copy")
  add_custom_command(OUTPUT ${icons} ${VEXM_DESKTOP}/main-menu.png
    # Only the art file in the frame's folder: the program would keep its
    # state there.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${art}/frame.run ${art}/installer.png ${art}/menu.png ${art}/intro.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${art}/frame.run
    COMMAND ${CMAKE_COMMAND} -E copy ${art_kaf} ${art}/frame.run/loader.kaf
    COMMAND $<TARGET_FILE:kaf> extract ${art_kaf} ${art}/installer.png ${art}/menu.png ${art}/intro.png
    ${icon_commands}
    COMMAND $<TARGET_FILE:expectframe> ${art}/frame.run ${VEXM_DESKTOP}/main-menu.png
    DEPENDS ${art_kaf} kaf mkicon expectframe
    COMMENT "Drawing the icons and the main menu's screenshot from ${VEXM_DATA}/loader.kaf")
  add_custom_target(desktop_art ALL DEPENDS ${icons} ${VEXM_DESKTOP}/main-menu.png)
  if(NOT VEXM_DATA_DIR)
    add_dependencies(desktop_art demo)
  endif()
  install(FILES ${VEXM_DESKTOP}/main-menu.png DESTINATION ${CMAKE_INSTALL_DATADIR}/${VEXM_DATA_REL}/screenshots)
endif()
