# cmake -DROOT=<repository> -DOUT=<file> -P packed_files_stamp.cmake
# Writes OUT with the SHA-256 and name of every file under pics/ and data/,
# touching it only when that changes: the page's packed files are made again
# exactly when one of those files changes, comes or goes.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/pics/* ${ROOT}/data/*)
# Brackets in names ("[.bmp") would keep the list from splitting.
string(REPLACE "[" "<open>" files "${files}")
string(REPLACE "]" "<close>" files "${files}")
list(SORT files)
set(text "")
foreach(entry IN LISTS files)
    string(REPLACE "<open>" "[" name "${entry}")
    string(REPLACE "<close>" "]" name "${name}")
    file(SHA256 "${ROOT}/${name}" hash)
    string(APPEND text "${hash} ${name}\n")
endforeach()
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
