// Sources of this folder, compiled once through the module unity file.
#pragma once

#include "StripLookAndFeels.h"
#include "GraphicsFunctions.h"
#include "CustomLookAndFeels.h"
#include "CustomBubbleMessageComponent.h"
#include "FontAwesomeIcons.h"
