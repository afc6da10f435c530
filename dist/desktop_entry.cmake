# Writes the desktop entry at install time, so that it names the folders of
# the prefix actually installed to (also one given by cmake --install --prefix).
# Expects TOWNGAME_BINDIR, TOWNGAME_DATA (the game's data folder),
# TOWNGAME_DESKTOP_IN and TOWNGAME_DESKTOP_OUT.
foreach(dir BINDIR DATA)
    if(IS_ABSOLUTE "${TOWNGAME_${dir}}")
        set(full_${dir} "${TOWNGAME_${dir}}")
    else()
        set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${TOWNGAME_${dir}}")
    endif()
endforeach()
set(TOWNGAME_INSTALLED_BINARY "${full_BINDIR}/towngame")
set(TOWNGAME_INSTALLED_DATA "${full_DATA}")
configure_file("${TOWNGAME_DESKTOP_IN}" "${TOWNGAME_DESKTOP_OUT}" @ONLY)
