# Run after a program with packed files is linked (cmake -P, with JS: its
# script, DATA: its .data). Emscripten's file packager gives the package a
# random UUID, which only its IndexedDB cache reads (not used here); the
# UUID is made from the data's SHA-256 instead, so that every build of one
# commit writes the same script.
cmake_minimum_required(VERSION 3.21)
file(READ ${JS} script)
file(SHA256 ${DATA} sum)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" uuid
    ${sum})
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${uuid}\"" fixed
    "${script}")
if(NOT fixed STREQUAL script)
    file(WRITE ${JS} "${fixed}")
endif()
