# The XML parser for documents from outside (libexpat, from the system).
#
# The archive is linked, not the shared library, and its symbols are kept local to the modules
# a host loads: a host may have loaded its own libexpat (another version, or one built with other
# options), and our modules must neither call into that copy nor offer theirs to the host.
# Debian builds the archive position-independent, so it goes into the modules as it is.
find_path(SKELVANE_EXPAT_INCLUDE_DIR expat.h REQUIRED)
find_library(SKELVANE_EXPAT_ARCHIVE NAMES libexpat.a REQUIRED)

add_library(skelvane_expat STATIC IMPORTED GLOBAL)
set_target_properties(skelvane_expat PROPERTIES
    IMPORTED_LOCATION "${SKELVANE_EXPAT_ARCHIVE}"
    INTERFACE_INCLUDE_DIRECTORIES "${SKELVANE_EXPAT_INCLUDE_DIR}")

# For each module a host loads: the archive's symbols stay local to it. Set on the module's own
# link, where formats.shipped_modules_keep_expat_private checks the result.
function(skelvane_keep_expat_private target)
    get_filename_component(archive_name "${SKELVANE_EXPAT_ARCHIVE}" NAME)
    target_link_options(${target} PRIVATE "LINKER:--exclude-libs,${archive_name}")
endfunction()
