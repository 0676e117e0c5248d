#pragma once
// The fixed words of the reports, each with its places %1, %2 … (reading/ReadingChart.h, Fill).
// The texts that interpret are in resources/texts.
namespace ReportWords {

// Headings after the eight sections on the palaces.
inline constexpr const char* kLifeAndBody = "命宫与身宫：";
inline constexpr const char* kYearTransforms = "生年四化：";
inline constexpr const char* kPatterns = "格局：";
inline constexpr const char* kSummary = "总评：";
// Headings of the decade and year readings.
inline constexpr const char* kDecade = "大限运势：";
inline constexpr const char* kYear = "流年运势：";

// An empty palace reads the main stars of the palace opposite.
inline constexpr const char* kBorrow = "☆借对宫%1的%2论之：借来的星曜力量不及本宫正曜，吉凶都宜打个折扣。";
inline constexpr const char* kOppositeEmpty = "☆对宫%1也无主星，此宫之事多随三方会照之星与运限而定。";
// For the period palaces, whose note is not one of the eight.
inline constexpr const char* kNoMainStar = "☆%1无主星。";

inline constexpr const char* kLifeStars = "☆命宫在%1（%2），%3坐守。";
inline constexpr const char* kLifeEmpty = "☆命宫在%1（%2），无主星坐守。";
inline constexpr const char* kBodyStars = "☆身宫在%1（%2），宫中%3。";
inline constexpr const char* kBodyEmpty = "☆身宫在%1（%2），宫中无主星。";
inline constexpr const char* kBodyInLife = "☆命身同宫，身宫也在命宫（%1）。";

inline constexpr const char* kYearTransform = "☆化%1：%2在%3（%4）。";

inline constexpr const char* kNoPattern = "☆本盘不成书中所列诸格（紫府同宫、杀破狼、机月同梁、七杀朝斗等），论命以各宫星曜与四化为主。";
inline constexpr const char* kPatternLead = "★%1格：";
inline constexpr const char* kPatternMet = "本盘%1%2。";
inline constexpr const char* kPatternSource = "出处：%1。";
inline constexpr const char* kPatternBreaks = "破格：%1。";
inline constexpr const char* kPatternBroken = "本盘%1，此格受损，吉中有累。";
inline constexpr const char* kPatternClean = "本盘不见这些，此格清纯。";
inline constexpr const char* kPatternEases = "化解：%1。";
inline constexpr const char* kPatternEased = "本盘%1，凶象减轻。";
inline constexpr const char* kPatternHelped = "本盘%1，此格更得其力。";
inline constexpr const char* kPatternHelps = "得力：%1。";
inline constexpr const char* kPatternNotEased = "本盘不见化解之星，此格的压力要靠后天谨慎来担。";
inline constexpr const char* kFlank = "，夹于命宫两侧";
inline constexpr const char* kTriad = "，同会命宫三方四正";
inline constexpr const char* kWealthCareer = "，分居财帛、官禄而朝命宫";
inline constexpr const char* kEmptyLifeFact = "命宫（%1）无主星";
inline constexpr const char* kStarFact = "%1在%2（%3）";
inline constexpr const char* kYearStarFact = "生年化%1（%2）在%3（%4）";
inline constexpr const char* kSees = "%1见%2";
inline constexpr const char* kHas = "%1有%2";

inline constexpr const char* kStrongest = "☆全盘以%1最为得力，宫中%2。%3";
inline constexpr const char* kWeakest = "☆最需用心的是%1，宫中%2。%3";
inline constexpr const char* kTension = "☆主要的张力：生年化忌（%1）落%2，冲%3。%4多有牵挂，%5也随之起伏；一生的功课多在这两处之间取得平衡。";
inline constexpr const char* kTensionStrong = "最得力的%1也在这条忌线上，长处与隐忧同出一处。";
inline constexpr const char* kNoMain = "无主星";
inline constexpr const char* kBorrowed = "借%1";

// Decade and year.
inline constexpr const char* kNoPeriod = "请排流年盘：排出流年盘后，这里解析所选的大限与流年。";
inline constexpr const char* kDecadeLead = "☆虚岁%1至%2岁的大限，大限命宫在本命%3（%4）。";
inline constexpr const char* kChildhoodLead = "☆虚岁%1，尚未起运（%2从%3岁起运），童限在本命%4（%5）。";
inline constexpr const char* kNoDecade = "☆虚岁%1已过第十二个大限，大限不再排。";
inline constexpr const char* kYearLead = "☆%1年，虚岁%2，流年命宫在%3，落本命%4%5；小限在本命%6（%7）。";
inline constexpr const char* kYearInDecade = "，为大限的%1";
inline constexpr const char* kPeriodStars = "☆宫中%1。";
inline constexpr const char* kPeriodTransforms = "☆%1四化（%2干）：%3。";
inline constexpr const char* kPeriodTransform = "化%1%2入本命%3（%4的%5）";
inline constexpr const char* kPeriodClashLead = "☆%1化忌（%2）在%3的%4，冲%3的%5（本命%6）。";
inline constexpr const char* kPeriodActivates = "☆%1引动：%2。";
inline constexpr const char* kActivated = "本命%1（%2）";
inline constexpr const char* kOverlayStar = "%1在本命%2";
inline constexpr const char* kJiMeetsJi = "☆%1化忌与%2化忌同落本命%3，此宫之事%4最需留意。";

}  // namespace ReportWords
