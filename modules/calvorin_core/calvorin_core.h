/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 calvorin_core
  vendor:             Calvorin
  version:            1.2.0
  name:               Calvorin core
  description:        Parameters, processor base, presets and settings shared by Calvorin plug-ins.
  license:            Proprietary
  minimumCppStandard: 17

  dependencies:       juce_audio_processors, juce_gui_extra, juce_dsp

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define CALVORIN_CORE_H_INCLUDED

#include <atomic>
#include <functional>
#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_dsp/juce_dsp.h>

#include "utilities/DecimalText.h"
#include "parameters/CustomAudioParameters.h"
#include "processor/SuperAudioProcessor.h"
#include "processor/OffsetPlayHead.h"
#include "utilities/DelayLineHelpers.h"
#include "utilities/SafeFileWriter.h"
#include "utilities/StrictXmlReader.h"
#include "lookandfeel/calvorin_lookandfeel.h"
#include "controls/calvorin_controls.h"
#include "editor/DesktopServices.h"
#include "editor/SuperAudioProcessorEditor.h"
#include "help/calvorin_help.h"
