// Sources of this folder, compiled once through the module unity file.
#include "HelpDocument.cpp"
#include "InteractiveHelpComponent.cpp"
