# towngame_layer(NAME [USES...]): the library towngame_NAME from src/NAME/.
# Its include root in the build tree holds only a link to src/NAME, so the
# layer's headers are reachable as "NAME/..." by itself and by whoever links
# it, and by nobody else. A layer with no sources is a header-only interface.
set(TOWNGAME_LAYER_LIBRARIES "")

function(towngame_layer name)
    set(root ${PROJECT_BINARY_DIR}/layer_include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
    set(uses "")
    foreach(used IN LISTS ARGN)
        list(APPEND uses towngame_${used})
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
endfunction()
