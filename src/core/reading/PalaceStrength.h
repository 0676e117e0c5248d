#pragma once
// How much a palace has going for it, for the summary of a report: the grades of its main
// stars (庙 +3, 旺 +2, 闲/得 +1, 平 0, 陷 −2; an empty palace takes half of the opposite
// palace's), the helpers (左辅 右弼 文昌 文曲 天魁 天钺 +1 each, 禄存 +2), the birth-year
// transformations on its stars (禄 +2, 权 +1, 科 +1, 忌 −3) and the malefics (擎羊 陀罗 火星
// 铃星 地空 地劫 −1 each).
#include "reading/ReadingChart.h"

int PalaceStrength(const ReadingChart& chart, int palace);

// The palaces with the highest and the lowest strength; on a tie the one met first from 命宫
// on.
int StrongestPalace(const ReadingChart& chart);
int WeakestPalace(const ReadingChart& chart);

// What the strength rests on, for the summary: the main stars with their grades (or "无主星，
// 借…"), then the transformations and the helpers and malefics present, joined by "、".
std::string StrengthSketch(const ReadingChart& chart, int palace);
