// Every text of drawn charts (natal, annual by months and by days and hours, a highlighted
// palace) as the chart image shows it in traditional characters: no simplified-only character
// is left, and the person's name stays as typed.
#include "SimplifiedOnly.h"
#include "ZiweiexDrawingFixture.h"
#include "script/DisplayScript.h"

namespace {

class ZiweiexDrawingScript : public DrawnChart {
protected:
    void TearDown() override { KeepAsTyped({}); }
    // The simplified-only characters of every text drawn, shown as the image shows them, but for
    // the person's name (张三), which stays as typed.
    std::string LeftInTraditional() const
    {
        std::string shown;
        for (const RecordingCanvas::Text& t : canvas.texts) {
            std::string text = ToTraditional(t.text);
            if (const auto name = text.find("张三"); name != std::string::npos) text.erase(name, std::string("张三").size());
            shown += text + "\n";
        }
        return SimplifiedCharactersIn(shown);
    }
    bool Drew(const std::string& text) const
    {
        for (const RecordingCanvas::Text& t : canvas.texts)
            if (ToTraditional(t.text) == text) return true;
        return false;
    }
};

TEST_F(ZiweiexDrawingScript, NoSimplifiedCharacterLeftInAnyChart)
{
    ASSERT_TRUE(TraditionalAvailable());
    KeepAsTyped({"张三"});
    for (const int hour : {0, 4, 12, 23}) {
        CastZhang(hour);
        EXPECT_EQ(LeftInTraditional(), "") << "natal, hour " << hour;
        for (const uint8_t dailyHourly : {uint8_t{0}, uint8_t{1}}) {
            ASSERT_TRUE(engine.CastAnnual({2026, 12, 9, 10, 0}, dailyHourly));
            EXPECT_EQ(LeftInTraditional(), "") << "annual, hour " << hour;
        }
        engine.HighlightPalace(kShen);
        EXPECT_EQ(LeftInTraditional(), "") << "highlighted, hour " << hour;
    }
    CastLi();
    EXPECT_EQ(LeftInTraditional(), "");
    CastZhang();
    EXPECT_TRUE(Drew("姓名:张三,北京-北京"));  // the name as typed, the place converted (北京 alike)
    EXPECT_TRUE(Drew("子年斗君:午"));
    EXPECT_TRUE(Drew("命局:陽男(甲子)  金四局 劍鋒金"));
}

}  // namespace
