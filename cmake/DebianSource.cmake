# The upstream source of a Debian 12 package, for a build that cannot use the
# machine's compiled library (the browser file's WebAssembly): fetched from
# Debian's archive once, checked against the SHA-256 the package's .dsc
# gives, and unpacked into the build folder. A file with another hash is
# refused, so nothing unchecked is ever compiled.
#   debian_source(<out_var> <pool path> <orig tarball> <sha256> [<folder in the tarball>])
# sets <out_var> to the unpacked source folder.
function(debian_source out_var pool_path tarball sha256)
    set(folder "${ARGV4}")
    set(sources "${PROJECT_BINARY_DIR}/debian-sources")
    set(archive "${sources}/${tarball}")
    if(EXISTS "${archive}")
        file(SHA256 "${archive}" have)
        if(NOT have STREQUAL sha256)
            file(REMOVE "${archive}")
        endif()
    endif()
    if(NOT EXISTS "${archive}")
        message(STATUS "Fetching ${tarball} from Debian's archive")
        file(DOWNLOAD "https://deb.debian.org/debian/pool/main/${pool_path}/${tarball}" "${archive}.part"
            EXPECTED_HASH SHA256=${sha256} TLS_VERIFY ON STATUS status)
        list(GET status 0 code)
        if(NOT code EQUAL 0)
            file(REMOVE "${archive}.part")
            message(FATAL_ERROR "Could not fetch ${tarball} from Debian's archive: ${status}")
        endif()
        file(RENAME "${archive}.part" "${archive}")
    endif()
    set(unpacked "${sources}/${tarball}.d")
    if(NOT EXISTS "${unpacked}/.done")
        file(REMOVE_RECURSE "${unpacked}")
        file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${unpacked}")
        file(TOUCH "${unpacked}/.done")
    endif()
    set(${out_var} "${unpacked}/${folder}" PARENT_SCOPE)
endfunction()
