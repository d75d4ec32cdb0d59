#pragma once
#include "sheet_base.h"
#include "ui/help.h"
#include "ui/printing/print.h"
#include "model/run/run.h"
#include "ui/charts/chart.h"
#include "../main_frame.h"
