// Sources of this folder, compiled once through the module unity file.
#pragma once

#include "HelpDocument.h"
#include "InteractiveHelpComponent.h"
