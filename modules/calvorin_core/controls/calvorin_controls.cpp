// Sources of this folder, compiled once through the module unity file.
#include "SuperAudioComponent.cpp"
#include "LabelWithAutoScrolling.cpp"
