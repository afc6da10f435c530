# The Windows test programs run under Wine (the toolchain's emulator,
# scripts/wine-run), built from Debian's googletest sources with the mingw
# compiler; towngame_windows_suite() runs them, one Wine start per program.
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "The Windows tests are built from Debian's GoogleTest sources, and "
        "/usr/src/googletest has none: install the googletest package, or configure with "
        "-DTOWNGAME_TESTS=OFF")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(TOWNGAME_GTEST_LIBRARIES gtest gtest_main)

# Left out, for what Windows does not have: two files whose names differ
# only in case (its file system is case-blind), symbolic links (mingw's
# std::filesystem makes none), the XDG folders and user-dirs.dirs (Windows
# has its own, platform/user_folders.h), and a folder named with control
# bytes (Windows names may hold none). The same-file check by file identity is tested
# against the exe under Wine (tests/backend/windows/outputs_under_wine.py).
set(TOWNGAME_WINDOWS_FILTER
    -FileLookup.FindsExactNamesThenCaseBlindMatchesPerComponent:FolderListings.*:CheckOutputs.SameFilesAreFoundHoweverTheyAreNamed:IniFile.KeepsOnlyTheSectionsAskedForAndRefusesHugeFilesAndDevices:DialogueLine.FailuresLeaveTextAndCaptionAlone:XdgFolders.*:ScreenshotFolder.FallsBackToTheDataFolder:ScreenshotFolder.PicturesFolderFromUserDirs:ScreenshotFolder.TheSavedPathIsShownEscaped)
function(towngame_windows_suite)
    foreach(program IN LISTS ARGN)
        get_target_property(label ${program} TOWNGAME_LABEL)
        add_test(NAME windows_${program}
            COMMAND ${program} --gtest_filter=${TOWNGAME_WINDOWS_FILTER}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(windows_${program} PROPERTIES LABELS ${label})
    endforeach()
endfunction()
