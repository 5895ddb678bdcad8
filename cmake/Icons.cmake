# Icons and bitmaps drawn as SVG and made into Windows resource images at build time, from a table of
# rows "set id type name drawing images..." (resources/icons/icons.txt says what the columns hold).
include_guard(GLOBAL)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
# ImageMagick 7 has one program; Debian's 6 also installs convert under its versioned name.
find_program(IMAGEMAGICK_CONVERT NAMES magick convert-im6.q16 convert REQUIRED)

# The 16 colours of the standard VGA palette, which a 16-colour bitmap is mapped to.
set(ICON_VGA_COLOURS
    "xc:#000000" "xc:#800000" "xc:#008000" "xc:#808000" "xc:#000080" "xc:#800080" "xc:#008080" "xc:#C0C0C0"
    "xc:#808080" "xc:#FF0000" "xc:#00FF00" "xc:#FFFF00" "xc:#0000FF" "xc:#FF00FF" "xc:#00FFFF" "xc:#FFFFFF")

# add_icon_set(<name> TABLE <table> SET <set> OUTPUT_DIR <dir> [RC_FRAGMENT <file>] [SCRIPTS <file>...])
# Makes the images of every table row of <set> as <dir>/<id>-<name>.ico (or .bmp). <name> is an interface
# library: linking it builds the images first and puts <dir> on the include path, where the resource compiler
# also looks for the files a script names. RC_FRAGMENT writes "<id> ICON <file>" lines for the whole set;
# SCRIPTS are source files of the set that resource scripts include, so their folders go on the path too.
# The property ICON_RESOURCE_FILES lists the images, the fragment and the scripts.
function(add_icon_set name)
    cmake_parse_arguments(ARG "" "TABLE;SET;OUTPUT_DIR;RC_FRAGMENT" "SCRIPTS" ${ARGN})
    get_filename_component(table ${ARG_TABLE} ABSOLUTE)
    get_filename_component(drawings ${table} DIRECTORY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} rows REGEX "^[a-z]")

    set(outputs)
    get_filename_component(table_name ${table} NAME)
    set(fragment "// Generated from ${table_name}: one line for each ${ARG_SET} image.\n")
    foreach(row IN LISTS rows)
        string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
        list(POP_FRONT fields set id type image_name drawing)
        if(NOT set STREQUAL ARG_SET)
            continue()
        endif()
        if(NOT EXISTS ${drawings}/${drawing})
            message(FATAL_ERROR "${table}: the drawing ${drawing} of ${set} ${id} does not exist")
        endif()
        if(type STREQUAL "icon")
            set(output ${ARG_OUTPUT_DIR}/${id}-${image_name}.ico)
            string(APPEND fragment "${id} ICON \"${id}-${image_name}.ico\"\n")
        elseif(type STREQUAL "bitmap")
            set(output ${ARG_OUTPUT_DIR}/${id}-${image_name}.bmp)
            string(APPEND fragment "${id} BITMAP \"${id}-${image_name}.bmp\"\n")
        else()
            message(FATAL_ERROR "${table}: ${set} ${id} has the unknown type ${type}")
        endif()
        _icon_image_commands(${drawings}/${drawing} ${output} ${type} "${fields}")
        list(APPEND outputs ${output})
    endforeach()
    if(NOT outputs)
        message(FATAL_ERROR "${table} has no row of the set ${ARG_SET}")
    endif()
    set(resource_files ${outputs})
    if(ARG_RC_FRAGMENT)
        file(CONFIGURE OUTPUT ${ARG_RC_FRAGMENT} CONTENT "${fragment}" @ONLY)
        list(APPEND resource_files ${ARG_RC_FRAGMENT})
    endif()
    set(include_dirs ${ARG_OUTPUT_DIR})
    foreach(script IN LISTS ARG_SCRIPTS)
        get_filename_component(script ${script} ABSOLUTE)
        get_filename_component(folder ${script} DIRECTORY)
        list(APPEND resource_files ${script})
        list(APPEND include_dirs ${folder})
    endforeach()
    list(REMOVE_DUPLICATES include_dirs)

    add_custom_target(${name}_images DEPENDS ${outputs})
    add_library(${name} INTERFACE)
    add_dependencies(${name} ${name}_images)
    target_include_directories(${name} INTERFACE ${include_dirs})
    set_target_properties(${name} PROPERTIES ICON_RESOURCE_FILES "${resource_files}")
endfunction()

# target_icon_resources(<target> <icon set> <resource script>...)
# Links the icon set and compiles the scripts again whenever one of its files changes: the resource compiler
# reads the images itself and reports no included files, so no dependency scan sees them.
function(target_icon_resources target set)
    target_link_libraries(${target} PRIVATE ${set})
    get_target_property(files ${set} ICON_RESOURCE_FILES)
    foreach(script IN LISTS ARGN)
        get_filename_component(script ${script} ABSOLUTE)
        set_property(SOURCE ${script} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${files})
    endforeach()
endfunction()

# One custom command: each size rendered once from the drawing, then reduced for the images that want
# fewer colours, then put together. Images of 8 bits keep a 1-bit transparency mask, so alpha is cut at half.
function(_icon_image_commands drawing output type images)
    get_filename_component(stem ${output} NAME_WE)
    get_filename_component(directory ${output} DIRECTORY)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/icon-work/${stem})
    set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${directory})

    if(type STREQUAL "bitmap")
        if(NOT images MATCHES "^([0-9]+):4$")
            message(FATAL_ERROR "${drawing}: a bitmap has one image of 16 colours (size:4), not ${images}")
        endif()
        set(size ${CMAKE_MATCH_1})
        list(APPEND commands
             COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${work}/${size}.png ${drawing}
             COMMAND ${IMAGEMAGICK_CONVERT} ${work}/${size}.png -alpha off
                     ( ${ICON_VGA_COLOURS} +append -write mpr:palette +delete )
                     +dither -remap mpr:palette -type Palette BMP3:${output})
    else()
        set(rendered)
        set(parts)
        foreach(image IN LISTS images)
            if(NOT image MATCHES "^([0-9]+):(8|32)$")
                message(FATAL_ERROR "${drawing}: icon image ${image} is not size:bits with bits 8 or 32")
            endif()
            set(size ${CMAKE_MATCH_1})
            set(bits ${CMAKE_MATCH_2})
            set(png ${work}/${size}.png)
            if(NOT size IN_LIST rendered)
                list(APPEND rendered ${size})
                list(APPEND commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${drawing})
            endif()
            if(bits STREQUAL "8")
                list(APPEND commands COMMAND ${IMAGEMAGICK_CONVERT} ${png} -channel A -threshold 50% +channel
                     +dither -colors 255 PNG8:${work}/${size}-8.png)
                list(APPEND parts -b 8 ${work}/${size}-8.png)
            else()
                list(APPEND parts -b 32 ${png})
            endif()
        endforeach()
        list(APPEND commands COMMAND ${ICOTOOL} -c -o ${output} ${parts})
    endif()
    add_custom_command(OUTPUT ${output} ${commands}
        DEPENDS ${drawing}
        COMMENT "Drawing ${stem}" VERBATIM)
endfunction()
