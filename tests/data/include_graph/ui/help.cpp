#pragma once
#include "ui/help.h"
#include "ui/charts/chart.h"
