# The table pictures are generated at build time by make_tables and never committed.
# The top-level CMakeLists includes this once, so every directory sees the file list and
# can use the functions below; tools/make_tables defines the target velbor_table_pictures
# that makes the files.
include_guard(GLOBAL)

set(VELBOR_TABLE_PICTURE_DIR ${PROJECT_BINARY_DIR}/table_pictures)
set(VELBOR_TABLE_PICTURES "")
foreach(name Image4 Image5 Image6 Image7 Image8 Image9 Image10)
    list(APPEND VELBOR_TABLE_PICTURES ${VELBOR_TABLE_PICTURE_DIR}/${name}.bmp)
endforeach()

# velbor_use_table_pictures(<target> [SOURCES <sources of target...>])
# For any target that reads the pictures while it builds. The Makefile generators know a
# generated file only in the directory whose custom command makes it, so a consumer in
# another directory must wait for velbor_table_pictures at target level, or it finds no
# rule for the files. SOURCES are the target's sources that take the pictures in at
# compile time (a resource script with RCDATA entries, say); they rebuild when one changes.
function(velbor_use_table_pictures target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
    add_dependencies(${target} velbor_table_pictures)
    set_source_files_properties(${VELBOR_TABLE_PICTURES} TARGET_DIRECTORY ${target}
        PROPERTIES GENERATED TRUE)
    if(arg_SOURCES)
        set_source_files_properties(${arg_SOURCES} TARGET_DIRECTORY ${target}
            PROPERTIES OBJECT_DEPENDS "${VELBOR_TABLE_PICTURES}")
    endif()
endfunction()

# Builds the pictures into `target` as the Qt resources ":/builtin/<name>".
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
        FILES ${VELBOR_TABLE_PICTURES}
        OUTPUT_TARGETS resource_targets)
    # For a static library Qt compiles the resource in object libraries of its own, and
    # where the resource is added from another directory than the target's, it runs rcc in
    # a utility target of its own; each reads the pictures, so each needs the dependency.
    set(consumers ${target} ${resource_targets})
    if(TARGET ${target}_velbor_table_pictures_qrc)
        list(APPEND consumers ${target}_velbor_table_pictures_qrc)
    endif()
    foreach(consumer IN LISTS consumers)
        velbor_use_table_pictures(${consumer})
    endforeach()
endfunction()
