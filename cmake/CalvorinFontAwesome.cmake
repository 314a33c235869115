# The icon font of the shared module, embedded from the system's installed copy (Debian's
# fonts-font-awesome) instead of a file kept in the repository. The generated table is
# juce::zenko::FontAwesomeData::FontAwesome_otf, linked into both builds of the plug-in library.

find_file(CALVORIN_FONTAWESOME_OTF FontAwesome.otf
    PATHS /usr/share/fonts/opentype/font-awesome /usr/share/fonts-font-awesome/fonts
    NO_DEFAULT_PATH)

if(NOT CALVORIN_FONTAWESOME_OTF)
    message(FATAL_ERROR "FontAwesome.otf not found: install the fonts-font-awesome package")
endif()

juce_add_binary_data(calvorin_fontawesome_data
    HEADER_NAME FontAwesomeData.h
    NAMESPACE juce::zenko::FontAwesomeData
    SOURCES "${CALVORIN_FONTAWESOME_OTF}")
set_target_properties(calvorin_fontawesome_data PROPERTIES POSITION_INDEPENDENT_CODE TRUE)

foreach(library IN ITEMS skelvane skelvane_for_programs)
    target_link_libraries(${library} PRIVATE calvorin_fontawesome_data)
endforeach()
