#pragma once
#include "model/core/run.h"
