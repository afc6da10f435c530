# Makes the page's files in the build folder once the game is linked
# (cmake -P, with PAGE: the page's sources, SCRIPT: its script modules
# bundled, ICONS: the artgen icons, OUT: the build folder, NODE and
# MINIFIER: node and emscripten's JavaScript optimizer): the packed data
# gzip-compressed, the icons, page.js (from SCRIPT) and sw.js minified, and
# index.html, sw.js and manifest.webmanifest naming every file with its own
# SHA-256 as its version (file?v=...), so that no cache mixes files of two
# builds. The page checks each download against the size and sum written
# here. page_files.txt lists what a server of the page serves.
cmake_minimum_required(VERSION 3.21)

file(REMOVE ${OUT}/towngame.data.gz)
# Where SOURCE_DATE_EPOCH is set, CMake's gzip writes no time into its
# header, so the file has the same bytes from every build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} 0)
endif()
file(ARCHIVE_CREATE OUTPUT ${OUT}/towngame.data.gz PATHS ${OUT}/towngame.data FORMAT raw
    COMPRESSION GZip COMPRESSION_LEVEL 9)
# minify(SOURCE OUTPUT): OUTPUT is the script SOURCE without comments and
# white space.
function(minify source output)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${NODE} ${MINIFIER} ${source} minifyWhitespace
        OUTPUT_FILE ${output} ERROR_VARIABLE problem RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot minify ${source}: ${problem}")
    endif()
endfunction()
minify(${SCRIPT} ${OUT}/page.js)
foreach(size 32 128 256)
    configure_file(${ICONS}/${size}x${size}/apps/io.github.towngame.TownGame.png
        ${OUT}/icon-${size}.png COPYONLY)
endforeach()

set(versioned towngame.js towngame.wasm towngame.data towngame.data.gz page.js
    pako_deflate.min.js icon-32.png icon-128.png icon-256.png)
# The files the page downloads and checks itself: their sizes and sums go
# into the page.
set(checked towngame.js towngame.wasm towngame.data towngame.data.gz)
set(files_json "")
set(cached "\"index.html\", \"manifest.webmanifest\"")
set(all_sums "")
foreach(name IN LISTS versioned)
    file(SHA256 ${OUT}/${name} sum)
    file(SIZE ${OUT}/${name} size)
    string(SUBSTRING ${sum} 0 16 version)
    set(url "${name}?v=${version}")
    string(MAKE_C_IDENTIFIER ${name} id)
    set(TOWNGAME_URL_${id} ${url})
    if(name IN_LIST checked)
        string(APPEND files_json "\n  \"${name}\": {\"url\": \"${url}\", \"size\": ${size}, "
            "\"sha256\": \"${sum}\"},")
    endif()
    string(APPEND all_sums ${sum})
    # The raw data is only for browsers that cannot unpack gzip themselves.
    if(NOT name STREQUAL "towngame.data")
        string(APPEND cached ", \"${url}\"")
    endif()
endforeach()
string(REGEX REPLACE ",$" "\n" files_json "${files_json}")
set(TOWNGAME_FILES_JSON "{${files_json}}")
set(TOWNGAME_CACHED_JSON "[${cached}]")
string(SHA256 TOWNGAME_VERSION "${all_sums}")
string(SUBSTRING ${TOWNGAME_VERSION} 0 16 TOWNGAME_VERSION)
foreach(page_file index.html manifest.webmanifest)
    configure_file(${PAGE}/${page_file} ${OUT}/${page_file} @ONLY)
endforeach()
configure_file(${PAGE}/sw.js ${OUT}/sw.full.js @ONLY)
minify(${OUT}/sw.full.js ${OUT}/sw.js)
file(REMOVE ${OUT}/sw.full.js)

list(JOIN versioned "\n" served)
file(WRITE ${OUT}/page_files.txt "index.html\nsw.js\nmanifest.webmanifest\n${served}\n")
