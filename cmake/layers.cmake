# towngame_layer(FOLDER [USES...]): the library for src/FOLDER (a folder
# such as "engine" or "backend/common"), named towngame_ and the folder with
# "/" as "_". Its sources are the folder's own .cpp files, those of the
# subfolders listed in TOWNGAME_<NAME>_FOLDERS (an OS's services, a codec's
# library), which the backend's backend.cmake picks, and the backend's own
# part of the layer: src/backend/<backend>/FOLDER/, the functions the layer
# declares and each backend defines (the canvas font, the error box, key
# names). Its include root in the build tree holds only a link to
# src/FOLDER, so the layer's headers are reachable as "FOLDER/..." by itself
# and by whoever links it, and by nobody else; the backend's part sees what
# the layer sees and, through a root of its own, its own folder as
# "backend/<backend>/FOLDER/...", but not the rest of the backend. Where
# links cannot be made, tests/layer_rule.cmake checks the same rule from the
# includes. A layer with no sources is a header-only interface. Each layer
# is recorded with its uses in TOWNGAME_LAYER_TABLE for that test.
set(TOWNGAME_LAYER_LIBRARIES "")
set(TOWNGAME_LAYER_TABLE "")

# towngame_include_root(FOLDER OUT): OUT is a folder of the build tree
# holding only a link to src/FOLDER at FOLDER; without symbolic links it is
# src/ itself, and the test alone holds the rule.
function(towngame_include_root folder out)
    string(REPLACE "/" "_" name ${folder})
    set(root ${PROJECT_BINARY_DIR}/layer_include/${name})
    get_filename_component(link_parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${link_parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} RESULT linked SYMBOLIC)
    if(NOT linked EQUAL 0)
        set(root ${PROJECT_SOURCE_DIR}/src)
    endif()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

function(towngame_layer folder)
    string(REPLACE "/" "_" name ${folder})
    string(TOUPPER ${name} upper)
    towngame_include_root(${folder} root)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(sub IN LISTS TOWNGAME_${upper}_FOLDERS)
        file(GLOB sub_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/${sub}/*.cpp)
        list(APPEND sources ${sub_sources})
    endforeach()
    file(GLOB backend_sources CONFIGURE_DEPENDS ${TOWNGAME_BACKEND_DIR}/${folder}/*.cpp)
    if(backend_sources)
        towngame_include_root(backend/${TOWNGAME_BACKEND}/${folder} part_root)
        set_property(SOURCE ${backend_sources} APPEND PROPERTY INCLUDE_DIRECTORIES ${part_root})
        list(APPEND sources ${backend_sources})
    endif()
    list(FILTER sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
    set(uses "")
    foreach(used IN LISTS ARGN)
        string(REPLACE "/" "_" used_name ${used})
        list(APPEND uses towngame_${used_name})
    endforeach()
    if(sources)
        add_library(towngame_${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(towngame_${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(towngame_${name} ${scope} ${root})
    target_link_libraries(towngame_${name} ${scope} towngame_warnings ${uses})
    set(TOWNGAME_LAYER_LIBRARIES ${TOWNGAME_LAYER_LIBRARIES} towngame_${name} PARENT_SCOPE)
    string(JOIN "," uses_text ${ARGN})
    set(TOWNGAME_LAYER_TABLE ${TOWNGAME_LAYER_TABLE} "${folder}:${uses_text}" PARENT_SCOPE)
endfunction()
