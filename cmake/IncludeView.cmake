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
        set(link ${view}/${path})
        set(current "")
        if(IS_SYMLINK ${link})
            file(READ_SYMLINK ${link} current)
        endif()
        # A build tree configured again from another checkout points its links at this one.
        if(NOT current STREQUAL ${PROJECT_SOURCE_DIR}/${path})
            get_filename_component(parent ${link} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(REMOVE ${link})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${link} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} ${scope} ${view})
endfunction()
