#pragma once

#include "DelayLine.h"
#include "DryWetMixer.h"
