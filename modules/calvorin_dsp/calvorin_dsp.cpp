#ifdef CALVORIN_DSP_H_INCLUDED
 #error "Incorrect use of JUCE cpp file"
#endif

#include "calvorin_dsp.h"

#include "convolution/calvorin_convolution.cpp"
#include "visualisation/calvorin_visualisation.cpp"
