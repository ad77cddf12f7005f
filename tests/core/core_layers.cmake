# Every folder of core/ includes only itself and the folders below it, and
# nothing of the tree above the core but the Qt-free resources (res/). Run as
#     cmake -DCORE_DIR=/path/to/core -P core_layers.cmake
# It lists every include that points up, or into a folder with no place in
# the order, and fails if there is one.

# The layers of core/, from the bottom up. A new folder takes its place here.
set(layers
    units     # the unit systems and the table of each quantity's unit
    common    # number texts, quantity texts, the message sink
    files
    csv
    curve
    dip
    vehicles
    landxml
    fields    # the field catalogue and what the boxes show in a unit system
    actions
    plan      # the curve in plan, from what an Apply left
    report
    scene
    design
    sheet
    road      # a road of many curves, on the sheet
)
# Folders beside the core that a core folder may include: the dialog
# templates and control ids, as data.
set(outside res)

if(NOT CORE_DIR OR NOT IS_DIRECTORY "${CORE_DIR}")
    message(FATAL_ERROR "core_layers: CORE_DIR is no folder: '${CORE_DIR}'")
endif()

file(GLOB_RECURSE sources RELATIVE "${CORE_DIR}" "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp" "${CORE_DIR}/*.in")
list(SORT sources)
set(faults "")
set(checked 0)
foreach(source IN LISTS sources)
    if(NOT source MATCHES "^([^/]+)/")
        continue()  # a file at the top of core/ belongs to no layer
    endif()
    set(folder "${CMAKE_MATCH_1}")
    list(FIND layers "${folder}" level)
    if(level EQUAL -1)
        list(APPEND faults "core/${source}: core/${folder} has no place in the layer order")
        continue()
    endif()
    file(STRINGS "${CORE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            continue()
        endif()
        set(included "${CMAKE_MATCH_1}")
        math(EXPR checked "${checked} + 1")
        if(included MATCHES "^core/([^/]+)/")
            set(target "${CMAKE_MATCH_1}")
            list(FIND layers "${target}" targetLevel)
            if(targetLevel EQUAL -1)
                list(APPEND faults "core/${source} includes ${included}: core/${target} has no place in the layer order")
            elseif(targetLevel GREATER level)
                list(APPEND faults "core/${source} includes ${included}: core/${target} is above core/${folder}")
            endif()
        elseif(included MATCHES "^([^/]+)/")
            list(FIND outside "${CMAKE_MATCH_1}" allowed)
            if(allowed EQUAL -1)
                list(APPEND faults "core/${source} includes ${included}, outside the core")
            endif()
        elseif(included MATCHES "\\.\\.")
            list(APPEND faults "core/${source} includes ${included} by a relative path")
        endif()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "core_layers: no include found under ${CORE_DIR}")
endif()
list(LENGTH faults count)
if(count GREATER 0)
    list(JOIN faults "\n  " listed)
    message(FATAL_ERROR "core_layers: ${count} include(s) against the layer order:\n  ${listed}")
endif()
message(STATUS "core_layers: ${checked} includes, each pointing down or within its folder")
