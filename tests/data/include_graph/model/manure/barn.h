#pragma once
#include "model/state.h"
#include "reports/report.h"
