#pragma once

#include "TPTFilter1stOrder.h"
#include "TPTFilterSVF.h"
#include "TPTFilterSVFPlus.h"
#include "BallisticsFilters.h"
