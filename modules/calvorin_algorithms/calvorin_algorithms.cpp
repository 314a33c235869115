#ifdef CALVORIN_ALGORITHMS_H_INCLUDED
 #error "Incorrect use of JUCE cpp file"
#endif

#include "calvorin_algorithms.h"

#include "triode/calvorin_triode.cpp"
