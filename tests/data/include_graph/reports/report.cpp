/*
 * Counts by returning the value that numio::Scan reads.
 */
#pragma once
#include "reports/report.h"
#include "tests/helper.h"
#include "gtest/gtest.h"
int Count() { return numio::Scan(); }
