/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 calvorin_dsp
  vendor:             Calvorin
  version:            1.2.0
  name:               Calvorin signal processing
  description:        Oscillators, smoothers, filters, envelopes, convolution and audio displays.
  license:            Proprietary
  minimumCppStandard: 17

  dependencies:       juce_dsp, juce_audio_formats, juce_gui_basics, calvorin_core
  linuxPackages:      fftw3f
  linuxLibs:          fftw3f_threads

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define CALVORIN_DSP_H_INCLUDED

#include <atomic>
#include <cmath>
#include <vector>

#include <juce_dsp/juce_dsp.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <calvorin_core/calvorin_core.h>

// Used by the blocks below.
#include "utilities/FloatLanes.h"
#include "utilities/PowerOfTen.h"

#include "smoothing/calvorin_smoothing.h"
#include "oscillators/calvorin_oscillators.h"
#include "filters/calvorin_filters.h"
#include "envelopes/calvorin_envelopes.h"
#include "mixing/calvorin_mixing.h"
#include "convolution/calvorin_convolution.h"
#include "visualisation/calvorin_visualisation.h"
#include "utilities/NonFiniteSamples.h"
