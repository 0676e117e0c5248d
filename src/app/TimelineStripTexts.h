#pragma once
// Every text of the timeline strip (运限) and the flying-star page of the main window.
namespace timeline_texts {

inline constexpr char kNatal[] = "本命";
inline constexpr char kNatalHint[] = "回到本命盘";
inline constexpr char kBack[] = "◀";
inline constexpr char kBackHint[] = "上一个（←）";
inline constexpr char kOn[] = "▶";
inline constexpr char kOnHint[] = "下一个（→）；PageUp、PageDown 换年";
inline constexpr char kFlying[] = "飞星";
inline constexpr char kFlyingHint[] = "在本命盘上画出十二宫的宫干四化与自化";
// Row captions are the layers' names (大限 … 流时).

// Entries: a decade "田宅34-43\n2017-26", the childhood years "童限1-3\n…", a year
// "2026 丙午\n43岁", an hour "子时".
inline constexpr char kDecadeEntry[] = "%1%2-%3\n%4";
inline constexpr char kChildhood[] = "童限";
// A decade's hint, whole where a narrow window cuts its entry: "田宅 34-43岁 2017-2026年".
inline constexpr char kDecadeHint[] = "%1 %2-%3岁 %4-%5年";
inline constexpr char kYearEntry[] = "%1 %2\n%3岁";
inline constexpr char kHourEntry[] = "%1时";
inline constexpr char kDayHint[] = "%1（%2）";
inline constexpr char kHourHint[] = "%1:00-%2:00";

inline constexpr char kCaptionAnnual[] = "流年盘错误";

// The flying-star page.
inline constexpr char kPageFlying[] = "飞星禄忌";
inline constexpr char kLayersHeading[] = "【运限】";
inline constexpr char kNoChart[] = "排盘后在此列出十二宫的飞星、自化与禄忌追踪。";

}  // namespace timeline_texts
