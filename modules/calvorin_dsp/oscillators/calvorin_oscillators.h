#pragma once

#include "LowFrequencyOscillator.h"
