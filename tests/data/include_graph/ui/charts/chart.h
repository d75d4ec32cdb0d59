#pragma once
#include "records/base.h"
