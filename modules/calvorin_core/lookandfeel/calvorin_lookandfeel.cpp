// Sources of this folder, compiled once through the module unity file.
#include "StripLookAndFeels.cpp"
#include "GraphicsFunctions.cpp"
#include "CustomLookAndFeels.cpp"
#include "CustomBubbleMessageComponent.cpp"
#include "FontAwesomeIcons.cpp"
