#pragma once
// MZiWeiEx: the chart engine. It casts a natal chart from a ChartInput and annual charts on top
// of it, and drives the drawing of both when a painter is attached. Like its calendar, one
// engine serves one thread.
#include "drawing/ChartCanvas.h"
#include "drawing/ChartView.h"
#include "calendar/Yidateex.h"
#include "chart/LayerCharts.h"
#include "chart/ZiweiexAnnual.h"
#include "drawing/ZiweiexLayout.h"
#include "chart/ZiweiexStars.h"
#include "chart/ZiweiexTypes.h"
#include "zones/BirthClock.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class ChartDrawing;
class ChartPainter;

// What a click on the chart image found.
enum class ClickResult : int32_t {
    Reading = 0,       // a star or a mark: the text holds its reading (possibly empty for a mark)
    CentreBox = 1,     // the centre box: the window drags the image
    NoChart = 2,       // nothing has been cast (or the point lies outside the twelve cells)
    Highlighted = 3,   // elsewhere in a palace: it is now the reference palace, redrawn
    EmptyReading = 4,  // a star without a reading
};

// The clock-time kind (kClockBeijing …) of the setting `idate`: 0 Beijing time, 1 true solar
// time, any other value local mean time.
int ClockKindOf(uint8_t idate);

class MZiWeiEx {
public:
    // Settings are read from dat/set.ini under the program folder at every cast.
    explicit MZiWeiEx(std::filesystem::path programFolder);
    ~MZiWeiEx();
    MZiWeiEx(const MZiWeiEx&) = delete;
    MZiWeiEx& operator=(const MZiWeiEx&) = delete;

    // Draws every chart onto `canvas` from now on, sized by the chart font at fontSize points;
    // starts over with no chart. The canvas must outlive the engine's use of it.
    void AttachImage(ChartCanvas& canvas, int fontSize);
    // Enlarges (+1) or reduces (-1) the chart font, within 7..20, and redraws; nothing happens
    // without a chart.
    void Zoom(int step);
    // Draws the chart at this font size (kept within 7..20), as the window fits it to its pane;
    // without a chart the blank canvas takes the size.
    void ZoomTo(int fontSize);
    // The geometry of the attached image; null without one.
    const ChartGeometry* geometry() const;
    // Draws the chart as it is shown (natal or annual, around its reference palace) once more
    // onto another canvas, sized by the chart font at fontSize points (kept within 7..20): a
    // page of a PDF or a printer, or a larger image. The attached image is left as it is.
    // False, with nothing drawn, without a chart.
    bool DrawOnto(ChartCanvas& canvas, int fontSize) const;
    // Makes the palace at `branch` the reference palace and redraws around it.
    void HighlightPalace(int branch);
    // What a click at image pixel (x, y) finds; `text` receives the reading of a star or mark.
    ClickResult ClickReading(int x, int y, std::string& text);

    // Attaches the drawing (null for none). Attaching starts over with no chart.
    void AttachPainter(ChartPainter* painter);

    // From now on every cast uses these settings instead of reading dat/set.ini; for callers
    // that cast many charts under settings read once.
    void FixSettings(const ChartSettings& settings);

    // Casts (and draws) the natal chart; false leaves the reason in lastError().
    bool CastNatal(const ChartInput& input);
    // Casts (and draws) the annual chart of a solar date-time over the natal chart;
    // dailyHourly lays out the days and hours too. The date-time is read as the birth is: by the
    // clock at the birthplace, through its zone to Beijing time and to the chart's time; a clock
    // time the zone skipped or repeated needs `reading`. False leaves the reason in lastError()
    // (and for a clock time, annualClock() says which) and the previous chart as it was.
    bool CastAnnual(const MDateTime& annualDate, uint8_t dailyHourly,
                    ClockReading reading = ClockReading::Unspecified);
    // Casts the annual chart of a date-time as CastAnnual does and draws its time layers (运限)
    // from the decade down to `level`. The date-time is read by the clock at the birthplace, or,
    // `inBeijingTime`, as the Beijing time the calendar counts (the timeline's moments). False
    // leaves the reason in lastError() and the previous chart as it was.
    bool CastLayers(const MDateTime& annualDate, LayerLevel level, bool inBeijingTime = false);
    // Back to the natal chart (本命): the annual chart and its layers are cleared and the chart
    // redrawn. Nothing happens without an annual chart.
    void ClearLayers();
    // Draws every palace's flying stars over the natal chart (飞星), or not, and redraws.
    void SetFlyingStars(bool shown);

    void CopyChart(ChartData& chart, ChartSettings& settings) const;
    void GetClockBirth(MDateTime& t) const;
    uint8_t GetSaveFlag() const;
    const std::string& lastError() const { return lastError_; }

    // What the drawing, the readings and the command line show.
    const ChartInput& input() const { return input_; }
    const ChartData& chart() const { return chart_; }
    const AnnualData& annual() const { return annual_; }
    const ChartSettings& settings() const { return settings_; }
    ChartState state() const { return state_; }
    const MDateTime& clockBirth() const { return clockBirth_; }  // as entered, solar
    // The birth time from the clock at the birthplace to the chart's time, with its zone and
    // summer time; after a refused clock time it says why.
    const BirthClock& birthClock() const { return birthClock_; }
    // The date-time of the last annual chart asked for, read the same way.
    const BirthClock& annualClock() const { return annualClock_; }
    const MDateTime& solarBirth() const { return solarBirth_; }  // after the clock-time kind
    const MDateTime& lunarBirth() const { return lunarBirth_; }  // and the 23:00 rule
    bool lunarLeap() const { return input_.isLeap != 0; }
    int chartMonth() const { return chartMonth_; }
    double birthJulianDay() const { return birthJd_; }
    BirthFacts birthFacts() const { return {chartMonth_, lunarBirth_.day, input_.isMale != 0}; }
    // The cast as the drawing reads it.
    ChartView view() const
    {
        return {input_,      chart_,      annual_,  settings_,   state_, solarBirth_,
                lunarBirth_, lunarLeap(), birthClock_, layered_, level_, flying_};
    }
    // Branch of the palace the user picked as reference, −1 for none.
    int highlightedPalace() const { return highlighted_; }
    bool flyingStars() const { return flying_; }
    // The layers of the annual chart: down to the year (the hour when laid out by days and hours)
    // for CastAnnual, to the level asked for by CastLayers, which draws them (layered()).
    LayerLevel layerLevel() const { return level_; }
    bool layered() const { return layered_; }
    LayerStack layers() const;  // empty without an annual chart

private:
    ChartSettings LoadSettings() const;
    bool ConvertBirth();
    void ComputePillars();
    // The annual date-time read by the clock in `zone` (with `reading` where that clock skipped or
    // repeated it) to the Beijing moment and the chart's time.
    bool ConvertAnnual(AnnualData& annual, std::string_view zone, ClockReading reading);
    // The annual chart of CastAnnual and CastLayers.
    bool CastAnnualChart(const MDateTime& annualDate, uint8_t dailyHourly, LayerLevel level, bool layered,
                         std::string_view zone, ClockReading reading);
    // Draws the chart again as the state and the highlighted palace ask.
    void Redraw();
    // The branch whose lines an unhighlighted chart draws: the Life palace's, an annual chart's
    // year, the deepest drawn layer's 命宫.
    int LinkBranch() const;
    // The drawing of the chart as it stands, its marks already recorded, by `painter`.
    void Paint(ChartPainter& painter) const;
    // Whether a corrected year can still be converted to the lunar calendar.
    static bool YearInRange(int storedYear);

    std::filesystem::path programFolder_;
    ChartPainter* painter_ = nullptr;
    std::unique_ptr<ChartDrawing> drawing_;  // the painter of an attached image
    std::optional<ChartSettings> fixedSettings_;

    ChartInput input_{};
    double birthJd_ = 0;       // Julian day of the birth moment in Beijing time
    BirthClock birthClock_;
    BirthClock annualClock_;
    MDateTime lunarBirth_{};
    MDateTime solarBirth_{};
    int chartMonth_ = 0;
    MDateTime clockBirth_{};
    ChartState state_ = ChartState::None;
    int highlighted_ = -1;
    bool flying_ = false;
    LayerLevel level_ = LayerLevel::Year;
    bool layered_ = false;
    ChartData chart_{};
    MYiDateEx calendar_;
    AnnualData annual_{};
    ChartSettings settings_{};
    std::string lastError_;
};
