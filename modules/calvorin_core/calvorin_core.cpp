#ifdef CALVORIN_CORE_H_INCLUDED
 /* When you add this cpp file to your project, you mustn't include it in a file where you've
    already included any other headers - just put it inside a file on its own, possibly with your
    config flags preceding it, but don't include anything else. That also includes avoiding any
    automatic prefix header files that the compiler may be using. */
 #error "Incorrect use of JUCE cpp file"
#endif

#include "calvorin_core.h"

#include <charconv>

#include "parameters/CustomAudioParameters.cpp"
#include "processor/SuperAudioProcessor.cpp"
#include "processor/SuperAudioProcessorPresets.cpp"
#include "processor/OffsetPlayHead.cpp"
#include "utilities/DelayLineHelpers.cpp"
#include "utilities/SafeFileWriter.cpp"
#include "utilities/DecimalText.cpp"
#include "utilities/Utf8Text.h"
#include "utilities/Utf8Text.cpp"
#include "utilities/XmlTreeBuilder.h"
#include "utilities/XmlTreeBuilder.cpp"
#include "utilities/StrictXmlReader.cpp"
#include "lookandfeel/calvorin_lookandfeel.cpp"
#include "controls/calvorin_controls.cpp"
#include "editor/DesktopServices.cpp"
#include "editor/SuperAudioProcessorEditor.cpp"
#include "help/calvorin_help.cpp"
