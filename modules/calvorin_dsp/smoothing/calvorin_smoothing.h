#pragma once

#include "MultichannelSmoothedValueBase.h"
#include "LinearSmoothedValue.h"
#include "LogSmoothedValue.h"
