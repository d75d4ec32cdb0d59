#pragma once
#include "farmdata/file.h"
#include "tools/tool.h"
