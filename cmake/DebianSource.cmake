# The upstream source of a Debian 12 package, for a build that cannot use the
# machine's compiled library (the browser file's WebAssembly): fetched from
# Debian's archive once, checked against the SHA-256 the package's .dsc
# gives, and unpacked into the build folder. A file with another hash is
# refused, so nothing unchecked is ever compiled.
#   debian_source(<out_var> <pool path> <orig tarball> <sha256> [<folder in the tarball>]
#                 [DEBIAN <debian tarball> <sha256> [SECURITY]])
# sets <out_var> to the unpacked source folder. With DEBIAN, the package's
# own debian/patches are applied in the order of their series file, as
# Debian builds it, so the source compiled is the one Debian ships (its
# security fixes included). SECURITY takes the debian tarball from the
# security archive, where Debian 12's point fixes are published.
function(_debian_fetch url archive sha256)
    if(EXISTS "${archive}")
        file(SHA256 "${archive}" have)
        if(NOT have STREQUAL sha256)
            file(REMOVE "${archive}")
        endif()
    endif()
    if(NOT EXISTS "${archive}")
        get_filename_component(name "${archive}" NAME)
        message(STATUS "Fetching ${name} from Debian's archive")
        file(DOWNLOAD "${url}" "${archive}.part" EXPECTED_HASH SHA256=${sha256} TLS_VERIFY ON STATUS status)
        list(GET status 0 code)
        if(NOT code EQUAL 0)
            file(REMOVE "${archive}.part")
            message(FATAL_ERROR "Could not fetch ${name} from Debian's archive: ${status}")
        endif()
        file(RENAME "${archive}.part" "${archive}")
    endif()
endfunction()

function(debian_source out_var pool_path tarball sha256)
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "DEBIAN")
    set(folder "")
    if(arg_UNPARSED_ARGUMENTS)
        list(GET arg_UNPARSED_ARGUMENTS 0 folder)
    endif()
    set(sources "${PROJECT_BINARY_DIR}/debian-sources")
    _debian_fetch("https://deb.debian.org/debian/pool/main/${pool_path}/${tarball}" "${sources}/${tarball}" ${sha256})
    set(unpacked "${sources}/${tarball}.d")

    if(arg_DEBIAN)
        list(LENGTH arg_DEBIAN count)
        if(count LESS 2)
            message(FATAL_ERROR "debian_source: DEBIAN needs the debian tarball and its SHA-256")
        endif()
        list(GET arg_DEBIAN 0 debian_tarball)
        list(GET arg_DEBIAN 1 debian_sha256)
        set(archive_root "debian/pool/main")
        if("SECURITY" IN_LIST arg_DEBIAN)
            set(archive_root "debian-security/pool/updates/main")
        endif()
        _debian_fetch("https://deb.debian.org/${archive_root}/${pool_path}/${debian_tarball}"
            "${sources}/${debian_tarball}" ${debian_sha256})
        # Patched and unpatched sources never share a folder.
        set(unpacked "${sources}/${debian_tarball}.d")
    endif()

    if(NOT EXISTS "${unpacked}/.done")
        file(REMOVE_RECURSE "${unpacked}")
        file(ARCHIVE_EXTRACT INPUT "${sources}/${tarball}" DESTINATION "${unpacked}")
        if(arg_DEBIAN)
            _debian_patch("${sources}/${debian_tarball}" "${unpacked}/${folder}")
        endif()
        file(TOUCH "${unpacked}/.done")
    endif()
    set(${out_var} "${unpacked}/${folder}" PARENT_SCOPE)
endfunction()

# Applies debian/patches of a debian tarball to a source folder, each patch
# whole (-p1, as quilt does) in the order of the series file; any patch that
# does not apply cleanly stops the configuration.
function(_debian_patch debian_archive source)
    find_program(TRELVIK_PATCH patch REQUIRED)
    set(debian "${source}/.debian")
    file(ARCHIVE_EXTRACT INPUT "${debian_archive}" DESTINATION "${debian}")
    set(patches "${debian}/debian/patches")
    if(NOT EXISTS "${patches}/series")
        return()
    endif()
    file(STRINGS "${patches}/series" series)
    foreach(line IN LISTS series)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        # A line may carry quilt's options after the name; only -p1 is used here.
        string(REGEX REPLACE "[ \t].*" "" name "${line}")
        execute_process(COMMAND ${TRELVIK_PATCH} -p1 --batch --forward --silent -i "${patches}/${name}"
            WORKING_DIRECTORY "${source}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Debian's patch ${name} does not apply to ${source}:\n${output}")
        endif()
        message(STATUS "Applied Debian's patch ${name}")
    endforeach()
endfunction()
