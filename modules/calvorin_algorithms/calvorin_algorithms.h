/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 calvorin_algorithms
  vendor:             Calvorin
  version:            1.2.0
  name:               Calvorin circuit models
  description:        Per-sample models of analogue circuits.
  license:            Proprietary
  minimumCppStandard: 17

  dependencies:       calvorin_dsp

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define CALVORIN_ALGORITHMS_H_INCLUDED

#include <calvorin_dsp/calvorin_dsp.h>

#include "triode/calvorin_triode.h"
