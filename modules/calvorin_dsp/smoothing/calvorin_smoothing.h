#pragma once

#include "LinearSmoothedValue.h"
#include "LogSmoothedValue.h"
