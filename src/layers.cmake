# The layers of the program and what each folder may use, top to bottom:
#
#   startup                                the composition root
#     categories  preferences  transfer    the dialogs on notes and categories
#       notes  control_center              note windows; the Control Center window
#         commands                         the command table, the key scheme, the
#                                          Control Center's interface
#           platform  store  resources
#
# A folder uses only the folders it lists here, never one above it or beside it:
# notes and control_center are siblings, and the dialogs reach the Control Center
# through its interface in commands. Each folder's library links exactly those, and
# its include path holds only its own folder and theirs, so that an include or a
# call upward or across fails to build. The layer test reads this map as well.
set(dederuv_layers startup categories preferences transfer notes control_center commands platform
    store resources)
set(dederuv_layer_uses_store "")
set(dederuv_layer_uses_platform "")
set(dederuv_layer_uses_resources "")
set(dederuv_layer_uses_commands platform store resources)
set(dederuv_layer_uses_control_center commands platform store resources)
set(dederuv_layer_uses_notes commands platform store resources)
set(dederuv_layer_uses_categories notes commands platform store resources)
set(dederuv_layer_uses_preferences notes commands platform store resources)
set(dederuv_layer_uses_transfer notes commands platform store resources)
set(dederuv_layer_uses_startup categories preferences transfer notes control_center commands
    platform store resources)

# Makes the library of the folder it is called from one layer: "folder/header.h" of
# this folder and of the folders it may use are found, no other folder's.
function(dederuv_layer name)
    set(root ${PROJECT_BINARY_DIR}/layer_include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})
    # Their headers include theirs in turn, so what a layer uses is public.
    if(dederuv_layer_uses_${name})
        target_link_libraries(${name} PUBLIC ${dederuv_layer_uses_${name}})
    endif()
endfunction()

# Fails the configuration when a folder's library links a layer it may not use, or
# the store links Qt.
function(dederuv_check_layers)
    foreach(layer IN LISTS dederuv_layers)
        get_target_property(direct ${layer} LINK_LIBRARIES)
        get_target_property(interface ${layer} INTERFACE_LINK_LIBRARIES)
        foreach(item IN LISTS direct interface)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
            if(item IN_LIST dederuv_layers AND NOT item IN_LIST dederuv_layer_uses_${layer})
                message(FATAL_ERROR "The library ${layer} links ${item}, a layer above or beside "
                                    "it; it may use: ${dederuv_layer_uses_${layer}}")
            endif()
            if(layer STREQUAL "store" AND item MATCHES "^Qt")
                message(FATAL_ERROR "The store links ${item}; it is plain C++ and links no Qt")
            endif()
        endforeach()
    endforeach()
endfunction()
