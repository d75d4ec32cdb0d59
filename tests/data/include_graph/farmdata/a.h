#pragma once
#include "farmdata/b.h"
