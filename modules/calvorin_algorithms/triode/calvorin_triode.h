#pragma once

#include "CommonCathodeTriodeAmplifierStage.h"
