# The layers' include paths. No target gets the project root: each sees its own folder through
# a folder of the build tree that holds a link to it, and the folders below it only through the
# targets it links, so an include of a higher folder does not compile.
#
#   qb_include_view(<target> <PUBLIC|PRIVATE> <path>...)
#
# Each path, a folder or file relative to the project root, becomes reachable under that name.
function(qb_include_view target scope)
    set(view ${CMAKE_BINARY_DIR}/include-views/${target})
    foreach(path ${ARGN})
        get_filename_component(parent ${view}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        if(NOT IS_SYMLINK ${view}/${path})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${view}/${path} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} ${scope} ${view})
endfunction()
