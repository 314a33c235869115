#pragma once

#include "AudioVisualisationComponent.h"
#include "StereoMeterComponent.h"
#include "WaveformDisplayComponent.h"
