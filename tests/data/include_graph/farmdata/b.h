#pragma once
#include "farmdata/a.h"
