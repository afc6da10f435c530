# Makes the page's files in the build folder once the game is linked
# (cmake -P, with PAGE: the page's sources, SCRIPT: its script modules
# bundled, ICONS: the artgen icons (the install icons are made from the
# 64-pixel one by page_icons.js), OUT: the build folder, NODE and
# MINIFIER: node and emscripten's JavaScript optimizer, GZIP: gzip): the
# game's three large files also gzip-compressed, which the page downloads
# and inflates itself, so that a server that compresses nothing sends them
# small too; the icons, page.js (from SCRIPT) and sw.js minified, and
# index.html, sw.js and manifest.webmanifest naming every file with its own
# SHA-256 as its version (file?v=...), so that no cache mixes files of two
# builds. The page checks each download against the size and sum written
# here. page_files.txt lists what a server of the page serves.
cmake_minimum_required(VERSION 3.21)

# Without the name and time of the file (gzip -n), so that every build
# writes the same bytes.
foreach(name towngame.js towngame.wasm towngame.data)
    execute_process(COMMAND ${GZIP} -9 -n -c ${OUT}/${name} OUTPUT_FILE ${OUT}/${name}.gz
        ERROR_VARIABLE problem RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot compress ${name}: ${problem}")
    endif()
endforeach()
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
configure_file(${ICONS}/32x32/apps/io.github.towngame.TownGame.png ${OUT}/icon-32.png COPYONLY)
execute_process(COMMAND ${NODE} ${PAGE}/../page_icons.js
        ${ICONS}/64x64/apps/io.github.towngame.TownGame.png ${OUT}
    ERROR_VARIABLE problem RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot make the page's install icons: ${problem}")
endif()

set(versioned towngame.js towngame.js.gz towngame.wasm towngame.wasm.gz towngame.data
    towngame.data.gz page.js pako_deflate.min.js icon-32.png icon-180.png icon-192.png
    icon-512.png icon-maskable-512.png)
# The files the page downloads and checks itself: their sizes and sums go
# into the page.
set(checked towngame.js towngame.js.gz towngame.wasm towngame.wasm.gz towngame.data
    towngame.data.gz)
# What the offline copy keeps: what the page loads, fetched by the worker
# once the page has them (so from the browser's cache). The files as they
# are serve browsers that cannot inflate gzip; the larger icons are fetched
# when the page is installed.
set(not_cached towngame.js towngame.wasm towngame.data icon-180.png icon-192.png icon-512.png
    icon-maskable-512.png)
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
    if(NOT name IN_LIST not_cached)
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
