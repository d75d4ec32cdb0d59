#pragma once
#include "model/manure/barn.h"
#include "model/soil/soil.h"
#include "reports/report.h"
