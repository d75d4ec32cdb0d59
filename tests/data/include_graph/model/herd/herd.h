#pragma once
#include "model/state.h"
#include "model/manure/barn.h"
