// Sources of this folder, compiled once through the module unity file.
#include "AudioVisualisationComponent.cpp"
#include "StereoMeterComponent.cpp"
#include "WaveformDisplayComponent.cpp"
