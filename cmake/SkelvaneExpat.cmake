# The XML parser for documents from outside (libexpat, from the system).
#
# The archive is linked, not the shared library, and its symbols are kept local to whatever
# links it: a host may have loaded its own libexpat (another version, or one built with other
# options), and our modules must neither call into that copy nor offer theirs to the host.
# Debian builds the archive position-independent, so it goes into the modules as it is.
find_path(SKELVANE_EXPAT_INCLUDE_DIR expat.h REQUIRED)
find_library(SKELVANE_EXPAT_ARCHIVE NAMES libexpat.a REQUIRED)

add_library(skelvane_expat STATIC IMPORTED GLOBAL)
set_target_properties(skelvane_expat PROPERTIES
    IMPORTED_LOCATION "${SKELVANE_EXPAT_ARCHIVE}"
    INTERFACE_INCLUDE_DIRECTORIES "${SKELVANE_EXPAT_INCLUDE_DIR}")
get_filename_component(skelvane_expat_archive_name "${SKELVANE_EXPAT_ARCHIVE}" NAME)
target_link_options(skelvane_expat INTERFACE "LINKER:--exclude-libs,${skelvane_expat_archive_name}")
