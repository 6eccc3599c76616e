# Pictures are drawn as SVG at their display size and rendered to PNG during the build by
# tindaro-icon-render, at a whole number of device pixels per logical pixel so they stay sharp
# on high-density screens while the screens show them at the logical size. A manifest lists
# every picture with that size, one "<name> <width> <height>" line each; a name may hold
# folders ("services/motorbike"), kept in the PNG's path.
#
# tindaro_add_icons(TARGET) renders the module's images (res/image/svg, res/image/icons.txt)
# and puts each one in TARGET's resources at :/tindaro/image/<name>.png, and at each smaller
# whole scale S at :/tindaro/image/<S>x/<name>.png: a screen of fewer device pixels per logical
# pixel reads the rendering of its own density instead of decoding the largest and scaling it
# down at every start.

set(TINDARO_ICON_SCALE 3 CACHE STRING "How many device pixels each logical pixel of an image gets")

# tindaro_render_svgs(TARGET RESOURCE <name> PREFIX <resource prefix> MANIFEST <file>
#                     SVG_DIR <folder> OUT_DIR <folder> SCALE <n> [WITH_SMALLER_SCALES])
# Renders every picture of MANIFEST at SCALE into OUT_DIR and adds them to TARGET's resources
# under PREFIX; with WITH_SMALLER_SCALES also at every whole scale below it, in "<S>x" folders.
function(tindaro_render_svgs TARGET)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WITH_SMALLER_SCALES"
        "RESOURCE;PREFIX;MANIFEST;SVG_DIR;OUT_DIR;SCALE" "")
    # The list of outputs is read here, at configure time, so a changed manifest must configure
    # again for a new picture to get a build rule and a resource entry.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arg_MANIFEST})
    file(STRINGS ${arg_MANIFEST} lines)
    set(svgs)
    set(pngs)
    set(smaller_scales)
    if(arg_WITH_SMALLER_SCALES AND arg_SCALE GREATER 1)
        math(EXPR largest_smaller "${arg_SCALE} - 1")
        foreach(scale RANGE 1 ${largest_smaller})
            list(APPEND smaller_scales ${scale})
            set(pngs_${scale})
        endforeach()
    endif()
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        if(NOT line MATCHES "^([A-Za-z0-9_]+(/[A-Za-z0-9_]+)*)[ \t]+([0-9]+)[ \t]+([0-9]+)$")
            message(FATAL_ERROR
                "${arg_MANIFEST}: expected '<name> <width> <height>', got '${line}'")
        endif()
        set(name ${CMAKE_MATCH_1})
        if(NOT EXISTS ${arg_SVG_DIR}/${name}.svg)
            message(FATAL_ERROR "${arg_MANIFEST} lists ${name}, "
                "but ${arg_SVG_DIR}/${name}.svg does not exist")
        endif()
        list(APPEND svgs ${arg_SVG_DIR}/${name}.svg)
        list(APPEND pngs ${arg_OUT_DIR}/${name}.png)
        foreach(scale IN LISTS smaller_scales)
            list(APPEND pngs_${scale} ${arg_OUT_DIR}/${scale}x/${name}.png)
        endforeach()
    endforeach()
    if(NOT pngs)
        message(FATAL_ERROR "${arg_MANIFEST} lists no pictures")
    endif()

    set(all_pngs ${pngs})
    set(smaller_commands)
    foreach(scale IN LISTS smaller_scales)
        list(APPEND all_pngs ${pngs_${scale}})
        list(APPEND smaller_commands
            COMMAND tindaro-icon-render
                --scale ${scale}
                --manifest ${arg_MANIFEST}
                --svg-dir ${arg_SVG_DIR}
                --out-dir ${arg_OUT_DIR}/${scale}x)
    endforeach()
    add_custom_command(
        OUTPUT ${all_pngs}
        COMMAND tindaro-icon-render
            --scale ${arg_SCALE}
            --manifest ${arg_MANIFEST}
            --svg-dir ${arg_SVG_DIR}
            --out-dir ${arg_OUT_DIR}
        ${smaller_commands}
        DEPENDS tindaro-icon-render ${arg_MANIFEST} ${svgs}
        COMMENT "Rendering ${arg_RESOURCE}"
        VERBATIM)

    qt_add_resources(${TARGET} ${arg_RESOURCE}
        PREFIX ${arg_PREFIX}
        BASE ${arg_OUT_DIR}
        FILES ${all_pngs})
endfunction()

function(tindaro_add_icons TARGET)
    tindaro_render_svgs(${TARGET}
        RESOURCE tindaro_images
        PREFIX /tindaro/image
        MANIFEST ${PROJECT_SOURCE_DIR}/res/image/icons.txt
        SVG_DIR ${PROJECT_SOURCE_DIR}/res/image/svg
        OUT_DIR ${CMAKE_BINARY_DIR}/res/image
        SCALE ${TINDARO_ICON_SCALE}
        WITH_SMALLER_SCALES)
endfunction()
