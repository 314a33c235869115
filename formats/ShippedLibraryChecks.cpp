// A host loads our modules into its own process: they must not bring a plug-in host of their
// own, and must never wait in a modal loop while the host's main thread is ours. Only the
// programs' build of the plug-in library (tests, renderer, tools) turns these on.

#include <JuceHeader.h>

#if JUCE_PLUGINHOST_VST3 || JUCE_PLUGINHOST_LV2 || JUCE_PLUGINHOST_AU || JUCE_PLUGINHOST_LADSPA
 #error "The shipped plug-in library must not contain the framework's plug-in host"
#endif

#if JUCE_MODAL_LOOPS_PERMITTED
 #error "The shipped plug-in library must not run modal loops"
#endif
