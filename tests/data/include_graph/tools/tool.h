#pragma once
#include "farmdata/file.h"
