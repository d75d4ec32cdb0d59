#pragma once
#include "ui/main_frame.h"
#include "ui/sheets/sheet_base.h"
#include "ui/charts/chart.h"
