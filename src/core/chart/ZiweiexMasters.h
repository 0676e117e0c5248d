#pragma once
// 命主 and 身主: the star that masters the life, by the Life palace's branch, and the star that
// masters the body, by the birth year's branch. The centre box shows them; a chart query asks
// for them.
#include "chart/StarTable.h"

// By branch number (0 亥, 1 子 … 11 戌).
StarId LifeMaster(int lifeBranch);
StarId BodyMaster(int yearBranch);
