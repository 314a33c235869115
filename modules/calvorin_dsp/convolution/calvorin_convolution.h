#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "fft/AlignedBuffer.h"
#include "fft/RealFFT.h"
#include "resampling/ResamplingAudioSource.h"
#include "AudioDataProcessing.h"
#include "SuperConvolutionEngine.h"
#include "MultichannelEngine.h"
#include "ConvolutionEngineFactory.h"
#include "ConvolutionEngineQueue.h"
#include "ConvolutionMessageQueue.h"
#include "SuperConvolution.h"
