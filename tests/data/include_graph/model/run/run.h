#pragma once
#include "model/herd/herd.h"
#include "model/manure/barn.h"
#include "model/media/medium.h"
#include "reports/report.h"
