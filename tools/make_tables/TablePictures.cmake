# The table pictures are generated at build time by make_tables and never committed.
set(VELBOR_TABLE_PICTURE_DIR ${CMAKE_BINARY_DIR}/table_pictures)
set(VELBOR_TABLE_PICTURES "")
foreach(name Image4 Image5 Image6 Image7 Image8 Image9 Image10)
    list(APPEND VELBOR_TABLE_PICTURES ${VELBOR_TABLE_PICTURE_DIR}/${name}.bmp)
endforeach()

# Builds the generated pictures into `target` as the Qt resources ":/builtin/<name>".
function(velbor_embed_table_pictures target)
    set_source_files_properties(${VELBOR_TABLE_PICTURES} PROPERTIES GENERATED TRUE)
    foreach(picture ${VELBOR_TABLE_PICTURES})
        get_filename_component(name ${picture} NAME_WE)
        set_source_files_properties(${picture} PROPERTIES QT_RESOURCE_ALIAS ${name})
    endforeach()
    qt_add_resources(${target} velbor_table_pictures_qrc
        PREFIX /builtin
        BASE ${VELBOR_TABLE_PICTURE_DIR}
        OPTIONS -no-compress
        FILES ${VELBOR_TABLE_PICTURES})
    add_dependencies(${target} velbor_table_pictures)
endfunction()
