# The framework's VST3 client, corrected at build time.
#
# Debian's framework (7.0.5) has two faults in its VST3 client that a careless host or a damaged
# project file turns into a crash of the whole host:
#
#   - setStateInformation trusts the length stored in its own private-data trailer; a length
#     that does not fit makes it read outside the state (Vst3StateTrailer.h).
#   - process copies the host's audio through scratch channels sized at setupProcessing; a host
#     that then sends longer blocks has it write past their end (Vst3ProcessSplitter.h).
#
# Nothing of the framework is kept in this repository. At configure time the installed client
# source is copied into the build folder and two calls into our own code are put at the top of
# those two functions; the module is compiled from that copy instead of the installed file. The
# step refuses to configure when the installed source no longer looks as expected, so a
# framework update cannot silently drop the guards.
#
# When it can go: with a framework whose client checks the trailer's length against the data
# and copes with blocks longer than announced. Delete this file and its include in
# formats/CMakeLists.txt; the tests in tests/formats/DamagedStateTest.cpp and LongBlockTest.cpp keep watch.

set(skelvane_client_module "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
set(skelvane_client_source "${skelvane_client_module}/VST3/juce_VST3_Wrapper.cpp")
set(skelvane_patched_client "${CMAKE_CURRENT_BINARY_DIR}/vst3-client")

if(NOT EXISTS "${skelvane_client_source}")
    message(FATAL_ERROR "The framework's VST3 client is not at ${skelvane_client_source}")
endif()

file(READ "${skelvane_client_source}" skelvane_client)

set(skelvane_state_entry [=[
    void setStateInformation (const void* data, int sizeAsInt)
    {
]=])
set(skelvane_state_guard [=[
    void setStateInformation (const void* data, int sizeAsInt)
    {
        // Skelvane: a damaged private-data trailer leaves the state unread.
        if (skelvane::vst3::hasDamagedPrivateDataTrailer (data, sizeAsInt))
            return;

]=])

set(skelvane_process_entry [=[
    tresult PLUGIN_API process (Vst::ProcessData& data) override
    {
]=])
set(skelvane_process_split [=[
    tresult PLUGIN_API process (Vst::ProcessData& data) override
    {
        // Skelvane: blocks longer than announced go through in pieces of the announced size.
        const auto announced = processSetup.maxSamplesPerBlock > 0 ? processSetup.maxSamplesPerBlock
                                                                    : (Steinberg::int32) getPluginInstance().getBlockSize();
        return skelvane::vst3::processInPieces (data, announced, [this] (Vst::ProcessData& piece) { return processPiece (piece); });
    }

    tresult processPiece (Vst::ProcessData& data)
    {
]=])

set(skelvane_headers_anchor [=[
#include <juce_audio_processors/format_types/juce_VST3Common.h>
]=])
set(skelvane_headers [=[
#include <juce_audio_processors/format_types/juce_VST3Common.h>
#include "Vst3StateTrailer.h"
#include "Vst3ProcessSplitter.h"
]=])

foreach(anchor IN ITEMS skelvane_state_entry skelvane_process_entry skelvane_headers_anchor)
    string(FIND "${skelvane_client}" "${${anchor}}" position)
    if(position EQUAL -1)
        message(FATAL_ERROR "The framework's VST3 client has changed (${anchor} not found in "
                            "${skelvane_client_source}): check whether it still needs the corrections "
                            "in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
endforeach()

string(REPLACE "${skelvane_state_entry}" "${skelvane_state_guard}" skelvane_client "${skelvane_client}")
string(REPLACE "${skelvane_process_entry}" "${skelvane_process_split}" skelvane_client "${skelvane_client}")
string(REPLACE "${skelvane_headers_anchor}" "${skelvane_headers}" skelvane_client "${skelvane_client}")

# The copy includes its neighbours by relative paths ("../utility/..."): those stay the
# installed ones.
file(MAKE_DIRECTORY "${skelvane_patched_client}/VST3")
# Rewritten only when it changes, so a new configure does not rebuild the module.
file(WRITE "${skelvane_patched_client}/juce_VST3_Wrapper.cpp.new" "${skelvane_client}")
file(COPY_FILE "${skelvane_patched_client}/juce_VST3_Wrapper.cpp.new" "${skelvane_patched_client}/VST3/juce_VST3_Wrapper.cpp"
     ONLY_IF_DIFFERENT)
file(CREATE_LINK "${skelvane_client_module}/utility" "${skelvane_patched_client}/utility" SYMBOLIC)
file(WRITE "${skelvane_patched_client}/juce_audio_plugin_client_VST3.cpp" "#include \"VST3/juce_VST3_Wrapper.cpp\"\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${skelvane_client_source}")

get_target_property(skelvane_client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FILTER skelvane_client_sources EXCLUDE REGEX "juce_audio_plugin_client_VST3\\.cpp$")
list(APPEND skelvane_client_sources "${skelvane_patched_client}/juce_audio_plugin_client_VST3.cpp")
set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES ${skelvane_client_sources})

# Whatever links the client (the module, the state fuzzer) gets the guards' code with it.
target_sources(juce_audio_plugin_client_VST3 INTERFACE "${CMAKE_CURRENT_LIST_DIR}/Vst3StateTrailer.cpp")
target_include_directories(juce_audio_plugin_client_VST3 INTERFACE "${CMAKE_CURRENT_LIST_DIR}")
