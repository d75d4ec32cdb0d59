#pragma once
#include "reports/report.h"
#include "tests/helper.h"
#include "gtest/gtest.h"
