// Sources of this folder, compiled once through the module unity file.
#pragma once

#include "SuperAudioComponent.h"
#include "LabelWithAutoScrolling.h"
