# The module's images are drawn as SVG at their display size (res/image/svg) and rendered to PNG
# during the build, at TINDARO_ICON_SCALE times that size so they stay sharp on high-density
# screens while the screens show them at the logical size. res/image/icons.txt lists every image
# with that size, one "<name> <width> <height>" line each.
#
# tindaro_add_icons(TARGET) renders them and puts each one in TARGET's resources at
# :/tindaro/image/<name>.png, and at each smaller whole scale S at :/tindaro/image/<S>x/<name>.png:
# a screen of fewer device pixels per logical pixel reads the rendering of its own density
# instead of decoding the largest and scaling it down at every start.

set(TINDARO_ICON_SCALE 3 CACHE STRING "How many device pixels each logical pixel of an image gets")
set(TINDARO_ICON_MANIFEST ${PROJECT_SOURCE_DIR}/res/image/icons.txt)
set(TINDARO_ICON_SVG_DIR ${PROJECT_SOURCE_DIR}/res/image/svg)

function(tindaro_add_icons TARGET)
    set(out_dir ${CMAKE_BINARY_DIR}/res/image)

    # The list of outputs is read here, at configure time, so a changed manifest must configure
    # again for a new image to get a build rule and a resource entry.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TINDARO_ICON_MANIFEST})
    file(STRINGS ${TINDARO_ICON_MANIFEST} lines)
    set(svgs)
    set(pngs)
    set(smaller_scales)
    if(TINDARO_ICON_SCALE GREATER 1)
        math(EXPR largest_smaller "${TINDARO_ICON_SCALE} - 1")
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
        if(NOT line MATCHES "^([A-Za-z0-9_]+)[ \t]+([0-9]+)[ \t]+([0-9]+)$")
            message(FATAL_ERROR
                "${TINDARO_ICON_MANIFEST}: expected '<name> <width> <height>', got '${line}'")
        endif()
        set(name ${CMAKE_MATCH_1})
        if(NOT EXISTS ${TINDARO_ICON_SVG_DIR}/${name}.svg)
            message(FATAL_ERROR "${TINDARO_ICON_MANIFEST} lists ${name}, "
                "but ${TINDARO_ICON_SVG_DIR}/${name}.svg does not exist")
        endif()
        list(APPEND svgs ${TINDARO_ICON_SVG_DIR}/${name}.svg)
        list(APPEND pngs ${out_dir}/${name}.png)
        foreach(scale IN LISTS smaller_scales)
            list(APPEND pngs_${scale} ${out_dir}/${scale}x/${name}.png)
        endforeach()
    endforeach()
    if(NOT pngs)
        message(FATAL_ERROR "${TINDARO_ICON_MANIFEST} lists no images")
    endif()

    set(all_pngs ${pngs})
    set(smaller_commands)
    foreach(scale IN LISTS smaller_scales)
        list(APPEND all_pngs ${pngs_${scale}})
        list(APPEND smaller_commands
            COMMAND tindaro-icon-render
                --scale ${scale}
                --manifest ${TINDARO_ICON_MANIFEST}
                --svg-dir ${TINDARO_ICON_SVG_DIR}
                --out-dir ${out_dir}/${scale}x)
    endforeach()
    add_custom_command(
        OUTPUT ${all_pngs}
        COMMAND tindaro-icon-render
            --scale ${TINDARO_ICON_SCALE}
            --manifest ${TINDARO_ICON_MANIFEST}
            --svg-dir ${TINDARO_ICON_SVG_DIR}
            --out-dir ${out_dir}
        ${smaller_commands}
        DEPENDS tindaro-icon-render ${TINDARO_ICON_MANIFEST} ${svgs}
        COMMENT "Rendering the module's images at 1x to ${TINDARO_ICON_SCALE}x"
        VERBATIM)

    qt_add_resources(${TARGET} tindaro_images
        PREFIX /tindaro/image
        BASE ${out_dir}
        FILES ${all_pngs})
endfunction()
