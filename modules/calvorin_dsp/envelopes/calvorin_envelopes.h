#pragma once

#include "calvorin_ADSR.h"
