# Installing like a desktop game: the binary, its run-time files under
# share/towngame, the desktop entry, icons, AppStream metainfo, man page,
# copyright and the level makers' guide. The game finds share/towngame by
# itself (the compiled-in folder, or ../share/towngame from the binary), so
# the entry is a plain `towngame`.
include(GNUInstallDirs)
set(TOWNGAME_APP_ID io.github.towngame.TownGame)
set(TOWNGAME_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/towngame)

target_compile_definitions(towngame PRIVATE
    TOWNGAME_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/towngame")

install(TARGETS towngame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY pics data DESTINATION ${TOWNGAME_DATA_DESTINATION}
    PATTERN ".gitattributes" EXCLUDE)
install(FILES dist/${TOWNGAME_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${TOWNGAME_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY dist/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES dist/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The level makers' guide, with the pictures it shows beside it.
install(FILES docs/levels.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/levels DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Man pages and the changelog go in compressed, as distributions keep them;
# gzip -n leaves out the name and time, so the bytes stay the same.
find_program(TOWNGAME_GZIP gzip)
set(TOWNGAME_DOC_FILES dist/towngame.6 dist/changelog)
set(TOWNGAME_DOC_DESTINATIONS ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR})
set(TOWNGAME_COMPRESSED "")
foreach(file destination IN ZIP_LISTS TOWNGAME_DOC_FILES TOWNGAME_DOC_DESTINATIONS)
    get_filename_component(name ${file} NAME)
    if(TOWNGAME_GZIP)
        set(copy ${PROJECT_BINARY_DIR}/compressed/${name})
        add_custom_command(OUTPUT ${copy}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${file} ${copy}
            COMMAND ${TOWNGAME_GZIP} -9nf ${copy}
            DEPENDS ${PROJECT_SOURCE_DIR}/${file}
            VERBATIM)
        list(APPEND TOWNGAME_COMPRESSED ${copy}.gz)
        install(FILES ${copy}.gz DESTINATION ${destination})
    else()
        install(FILES ${file} DESTINATION ${destination})
    endif()
endforeach()
add_custom_target(towngame_compressed_docs ALL DEPENDS ${TOWNGAME_COMPRESSED})

# The metainfo's screenshot, taken by the game itself: the sample town after
# two seconds, from a headless run in the source tree.
add_custom_target(screenshot
    COMMAND towngame --headless --ticks 20 --screenshot 20:${PROJECT_SOURCE_DIR}/dist/screenshot.png
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Taking dist/screenshot.png"
    VERBATIM)
