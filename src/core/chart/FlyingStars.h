#pragma once
// The flying stars (飞星, 宫干四化): every palace's stem transforms four stars, which "fly" into
// the palaces they sit in. A star transformed by its own palace's stem is a self-transformation
// (自化) going out of the palace (离心自化, read by every school that reads 自化); a star transformed
// by the opposite palace's stem, flying into the palace facing it, is read by the flying-star
// schools as a self-transformation coming in (向心自化). The transformations follow the chart's
// 戊, 庚 and 壬 settings.
#include "chart/ZiweiexTables.h"
#include "chart/ZiweiexTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

// One transformation flown from a palace's stem.
struct Flight {
    int kind = 0;       // 1 禄, 2 权, 3 科, 4 忌
    int star = 0;       // StarId
    int toPalace = -1;  // palace number the star sits in; −1 when the chart lacks it
};

enum class SelfMode : uint8_t { Outward, Inward };  // 离心, 向心

struct SelfModeRow {
    SelfMode mode;
    std::string_view name;    // "离心", "向心"
    std::string_view school;  // who reads it
};
inline constexpr std::array<SelfModeRow, 2> kSelfModes = {{
    {SelfMode::Outward, "离心", "各派通用"},
    {SelfMode::Inward, "向心", "飞星派"},
}};
constexpr const SelfModeRow& SelfModeOf(SelfMode mode) { return kSelfModes[static_cast<size_t>(mode)]; }

// A star of the palace transformed by its own stem (离心) or by the opposite palace's (向心).
struct SelfTransform {
    int kind = 0;
    int star = 0;
    SelfMode mode = SelfMode::Outward;
};

struct PalaceFlights {
    int palace = 0;     // palace number
    int stem = 0;       // the palace's stem, 0 癸 … 9 壬
    std::array<Flight, 4> flights{};  // 禄, 权, 科, 忌
    int selfCount = 0;  // outward ones first
    std::array<SelfTransform, 8> self{};
};

// Palace number holding a star, −1 when none does.
int PalaceOfStar(const ChartData& chart, int star);

// The four flights of a stem's transformations (禄, 权, 科, 忌) over the natal stars.
std::array<Flight, 4> FlightsOfStem(const ChartData& chart, int stem, const ChartSettings& settings);

// The flights and self-transformations of every palace, by palace number.
std::array<PalaceFlights, kPalaceCount> ComputeFlights(const ChartData& chart, const ChartSettings& settings);
