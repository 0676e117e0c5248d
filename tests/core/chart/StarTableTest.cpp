// The star table: its size, the shape of every row, and rows known from the star list, the
// grade tables and the reading stores of the tradition's charts.
#include "chart/StarTable.h"

#include <gtest/gtest.h>

TEST(StarTable, SixtyOneStarsInThreeGroupsInPlacementOrder)
{
    EXPECT_EQ(kStarCount, 61);
    int perGroup[3] = {};
    StarGroup last = StarGroup::Main;
    for (const StarRow& row : kStars) {
        EXPECT_GE(row.group, last) << row.name << ": a group ends before the next begins";
        last = row.group;
        ++perGroup[static_cast<int>(row.group)];
        EXPECT_EQ(row.name.size(), 6u) << row.name;  // two characters
        EXPECT_TRUE(row.label.empty() || row.label.size() == 3u) << row.name;
        for (std::string_view digits : row.grades) {
            EXPECT_TRUE(digits.empty() || digits.size() == 12u) << row.name;
            for (char d : digits) EXPECT_TRUE(d >= '0' && d <= '5') << row.name;
        }
        EXPECT_EQ(row.grades[0].empty(), row.grades[1].empty()) << row.name;
    }
    EXPECT_EQ(perGroup[0], 14);
    EXPECT_EQ(perGroup[1], 12);
    EXPECT_EQ(perGroup[2], 35);
}

TEST(StarTable, KnownRows)
{
    struct Known {
        int id;
        std::string_view name, label;
        StarGroup group;
        StarInk ink;
        StarText text;
        bool graded;
    };
    using enum StarGroup;
    using enum StarInk;
    using enum StarText;
    const Known rows[] = {
        {1, "紫微", "紫", Main, Red, NumberedString, true},
        {14, "破军", "破", Main, Red, NumberedString, true},
        {15, "禄存", "禄", AlwaysPlaced, Red, NumberedString, true},
        {25, "天钺", "钺", AlwaysPlaced, Red, NumberedString, true},
        {26, "天马", "马", AlwaysPlaced, Red, NumberedString, true},
        {27, "地劫", "劫", Minor, Purple, NumberedString, true},
        {28, "地空", "空", Minor, Purple, NumberedString, true},
        {29, "红鸾", "鸾", Minor, Purple, DescriptionBlock, true},
        {30, "天姚", "姚", Minor, Purple, DescriptionBlock, true},
        {32, "天虚", "", Minor, Purple, DescriptionBlock, true},
        {33, "天喜", "", Minor, Purple, DescriptionBlock, false},
        {61, "天厨", "", Minor, Purple, DescriptionBlock, false},
    };
    for (const Known& k : rows) {
        const StarRow& row = Star(k.id);
        EXPECT_EQ(row.id, k.id);
        EXPECT_EQ(row.name, k.name) << k.id;
        EXPECT_EQ(row.label, k.label) << k.name;
        EXPECT_EQ(row.group, k.group) << k.name;
        EXPECT_EQ(row.ink, k.ink) << k.name;
        EXPECT_EQ(row.text, k.text) << k.name;
        EXPECT_EQ(!row.grades[0].empty(), k.graded) << k.name;
    }
    EXPECT_FALSE(IsStar(0));
    EXPECT_FALSE(IsStar(62));
}
