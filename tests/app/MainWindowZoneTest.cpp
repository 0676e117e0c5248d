// Births by the clock of their place, in the main window: the zone under the place, the chain
// in the centre box and the report, the question about a clock time that was skipped or
// repeated, and cases that keep their zone. The changes of the clocks are those zdump lists
// (tests/data/zones).
#include "MainWindowFixture.h"
#include "app/CaseTreeView.h"
#include "base/Sexagenary.h"
#include "cases/CaseZones.h"
#include "places/PlaceRegions.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <fstream>
#include <sstream>

namespace {

int Region(const char* name)
{
    const auto& names = RegionNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainWindowZones : public MainWindow {
protected:
    void SetUp() override
    {
        IniFile places(home.dat() / "dili.ini");
        places.WriteString("北京市", "北京", "116:28*39:54");
        places.WriteString("美国", "纽约", "-74:0*40:43");
        places.WriteString("美国", "洛杉矶", "-119:45*34:3");
        places.WriteString("时区", "美国", "America/New_York");
        places.WriteString("时区", "美国-洛杉矶", "America/Los_Angeles");
        MainWindow::SetUp();
    }
    std::string HourBranch() const
    {
        return std::string(kBranchNames[BranchOf(window->engine().chart().hourPillar)]);
    }
    QString Report() const { return Control<QTextEdit>("Redtziwei")->toPlainText(); }
    QString ZoneShown() const { return Control<QComboBox>("CboZone")->currentText(); }
    QString OffsetShown() const { return Control<QLabel>("LblZoneOffset")->text(); }
    // The centre box of the chart image, saved beside the screenshots.
    void ShotCentreBox(const char* name) const
    {
        const QString folder = qEnvironmentVariable("QIRAVEL_SCREENSHOTS");
        if (folder.isEmpty()) return;
        const ChartGeometry& g = *window->engine().geometry();
        QDir().mkpath(folder);
        Chart()
            .copy(g.halfWidth - g.cellWidth, g.halfHeight - g.cellHeight, 2 * g.cellWidth, 2 * g.cellHeight)
            .save(QDir(folder).filePath(QString::fromUtf8(name) + ".png"));
    }
};

}  // namespace

// Item: a birth is read by the clock of its place: the zone under the place (or one typed
// there), its offset at the birth, the hour of the chart and the chain heading the report. The
// offsets are those zdump lists.
TEST_F(MainWindowZones, EachBirthIsReadByTheClockOfItsPlace)
{
    const struct {
        const char* place;  // a region of the place table; null: 未知地 with `zone` typed
        const char* zone;
        const char* year;
        int month, day, hour, minute;
        const char* offset;
        MDateTime standard;  // the birth by the zone's standard time
        const char* branch;
        const char* reportHead;  // null: no chain, plain Beijing time
        const char* shot;
    } rows[] = {
        // Beijing kept CDT, UTC+9, from April 17 to September 11, 1988: 13:10 was 12:10, 午 not 未.
        {"北京市", "Asia/Shanghai", "1988", 6, 15, 13, 10, "UTC+09:00 夏令时", {1988, 6, 15, 12, 10}, "午",
         "时区 Asia/Shanghai UTC+09:00\n钟表时间 13:10（夏令时）→ 标准时间 12:10\n", "centre_box_summer_chain"},
        {"北京市", "Asia/Shanghai", "1988", 12, 15, 13, 10, "UTC+08:00 标准时间", {1988, 12, 15, 13, 10}, "未", nullptr, nullptr},
        // New York in EST, UTC-5: 10:00 is its own hour, 巳.
        {"美国", "America/New_York", "2000", 1, 1, 10, 0, "UTC-05:00 标准时间", {2000, 1, 1, 10, 0}, "巳",
         "时区 America/New_York UTC-05:00\n钟表时间 10:00\n", "centre_box_new_york"},
        // Another zone typed under the place: IST, UTC+5:30.
        {nullptr, "Asia/Kolkata", "1990", 3, 5, 6, 40, "UTC+05:30 标准时间", {1990, 3, 5, 6, 40}, "卯", "时区 Asia/Kolkata UTC+05:30\n", nullptr},
    };
    for (const auto& row : rows) {
        ChooseProvince(row.place ? Region(row.place) : kUnknownProvince);
        if (row.place)
            EXPECT_EQ(ZoneShown(), row.zone);
        else
            Control<QComboBox>("CboZone")->setEditText(row.zone);
        TypeBirth(row.year, row.month, row.day, row.hour, row.minute);
        EXPECT_EQ(OffsetShown(), row.offset) << row.zone;
        PressCast();
        ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
        EXPECT_TRUE(prompter.shown.empty()) << prompter.LastMessage().toStdString();
        EXPECT_EQ(HourBranch(), row.branch) << row.zone << " " << row.year << "-" << row.month;
        EXPECT_EQ(window->engine().solarBirth(), row.standard) << row.zone << " " << row.year << "-" << row.month;
        if (row.reportHead)
            EXPECT_TRUE(Report().startsWith(QString::fromUtf8(row.reportHead))) << Report().left(80).toStdString();
        else
            EXPECT_FALSE(Report().startsWith("时区")) << Report().left(80).toStdString();
        if (row.shot) ShotCentreBox(row.shot);
    }

    // One the tz database does not know is refused with a message that says 时区.
    Control<QComboBox>("CboZone")->setEditText("Mars/Olympus_Mons");
    EXPECT_EQ(OffsetShown(), "未知的时区。");
    PressCast();
    EXPECT_FALSE(window->cast());
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.LastMessage().contains("时区"));
    EXPECT_EQ(prompter.shown.back().caption, "错误");
}

// Item: by true solar time at 116°28' the chain has three steps, too wide for one line of the
// centre box: 12:10 standard time, 11:55 true solar time (as the core's chain tests work it out);
// the annual chart keeps it.
TEST_F(MainWindowZones, TrueSolarTimeAddsAStepToTheChain)
{
    std::ofstream(home.dat() / "set.ini") << "[ziwei]\nidate=1\n";
    ChooseProvince(Region("北京市"));
    TypeBirth("1988", 6, 15, 13, 10);
    PressCast();
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(HourBranch(), "午");
    EXPECT_TRUE(Report().startsWith("时区 Asia/Shanghai UTC+09:00\n钟表时间 13:10（夏令时）→ 标准时间 12:10 → 真太阳时 11:55\n"))
        << Report().left(80).toStdString();
    ShotCentreBox("centre_box_true_solar_chain");
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    ASSERT_EQ(window->engine().state(), ChartState::Annual) << prompter.LastMessage().toStdString();
    ShotCentreBox("centre_box_annual_chain");
}

// Item: a birth abroad: the annual date is read by the New York clock too; Los Angeles has a zone
// of its own; the finder finds places abroad, and their zone comes with them.
TEST_F(MainWindowZones, APlaceAbroadKeepsItsClockEverywhere)
{
    ChooseProvince(Region("美国"));
    EXPECT_EQ(Control<QComboBox>("cbodiC")->currentText(), "纽约");
    TypeBirth("2000", 1, 1, 10, 0);
    PressCast();
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(std::string(window->engine().input().place), "美国-纽约");
    Shot("panel_abroad");

    // Noon of the same day by the New York clock was 01:00 of January 2 in Beijing: after the birth.
    Control<QComboBox>("CboY1")->setCurrentIndex(0);
    Control<QComboBox>("CboM1")->setCurrentIndex(0);
    Control<QComboBox>("CboD1")->setCurrentIndex(0);
    Control<QComboBox>("CboH1")->setCurrentIndex(12);
    Control<QComboBox>("CboMin1")->setCurrentIndex(0);
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(window->engine().state(), ChartState::Annual);
    EXPECT_EQ(window->engine().annual().annualDate, (MDateTime{2000, 1, 1, 12, 0}));

    // Los Angeles: PST, UTC-8.
    Control<QComboBox>("cbodiC")->setCurrentIndex(1);
    emit Control<QComboBox>("cbodiC")->activated(1);
    EXPECT_EQ(ZoneShown(), "America/Los_Angeles");
    EXPECT_EQ(OffsetShown(), "UTC-08:00 标准时间");
    ChooseProvince(Region("北京市"));
    EXPECT_EQ(ZoneShown(), "Asia/Shanghai");
    Control<QLineEdit>("EdtFindPlace")->setFocus();
    QInputMethodEvent compose;
    compose.setCommitString("纽约");
    QApplication::sendEvent(Control<QLineEdit>("EdtFindPlace"), &compose);
    QAbstractItemModel* found = Control<QCompleter>("PlaceFinder")->model();
    ASSERT_EQ(found->rowCount(), 1);
    EXPECT_EQ(found->index(0, 0).data().toString(), "纽约（美国）");
    emit Control<QCompleter>("PlaceFinder")->activated(found->index(0, 0));
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->currentText(), "美国");
    EXPECT_EQ(ZoneShown(), "America/New_York");
}

// Item: a clock time that happened twice (1988-09-11 01:30 in Beijing, zdump: back from 02:00
// CDT to 01:00 CST) is asked about, naming both readings; the answer is saved with the case.
TEST_F(MainWindowZones, ARepeatedClockTimeIsAskedAboutAndTheAnswerKept)
{
    ChooseProvince(kUnknownProvince);
    TypeBirth("1988", 9, 11, 1, 30);
    EXPECT_EQ(OffsetShown(), "UTC+09:00 夏令时/UTC+08:00 标准时间");
    // Cancelled: nothing is cast, nothing more is said.
    prompter.choices.push_back(std::nullopt);
    PressCast();
    EXPECT_FALSE(window->cast());
    ASSERT_EQ(prompter.shown.size(), 1u);
    const Prompt asked = prompter.shown[0];
    EXPECT_EQ(asked.kind, "choice");
    EXPECT_EQ(asked.caption, "钟表时间");
    EXPECT_EQ(asked.text, "钟表时间 1988-09-11 01:30 在 Asia/Shanghai 出现两次（夏令时结束，钟表拨回重走）："
                          "按标准时间读是标准时间 01:30，按夏令时读是标准时间 00:30；请指明读法");
    EXPECT_EQ(asked.details, "按标准时间读|按夏令时读");

    // Read as summer time: 00:30 standard time, 子; read as standard time: 01:30, 丑.
    prompter.choices.push_back(1);
    PressCast();
    ASSERT_TRUE(window->cast());
    EXPECT_EQ(HourBranch(), "子");
    EXPECT_TRUE(Report().contains("钟表时间 01:30（重复的钟点，按夏令时）→ 标准时间 00:30"));
    prompter.choices.push_back(0);
    TypeBirth("1988", 9, 11, 1, 30);  // typed again: the reading is asked again
    PressCast();
    ASSERT_TRUE(window->cast());
    EXPECT_EQ(HourBranch(), "丑");
    EXPECT_TRUE(prompter.choices.empty());

    // The answer stays while the birth does: casting again asks nothing, and the case keeps it.
    prompter.shown.clear();
    PressCast();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(HourBranch(), "丑");
    SaveNew("夏令时");
    NewThenViewFirstCase();
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(HourBranch(), "丑");
    EXPECT_EQ(window->engine().input().clockReading, ClockReading::Standard);
    EXPECT_TRUE(std::none_of(prompter.shown.begin(), prompter.shown.end(),
                             [](const Prompt& p) { return p.kind == "choice"; }));
}

// Item: a case saved in the window keeps its zone in the side file; a case without a line there
// reads as Asia/Shanghai.
TEST_F(MainWindowZones, ACaseKeepsItsZone)
{
    ChooseProvince(Region("美国"));
    TypeBirth("2000", 1, 1, 10, 0, "约翰");
    PressCast();
    ASSERT_TRUE(window->cast());
    SaveNew("海外");
    EXPECT_NE(FileText(CaseZoneFile(home.path())).find("\tAmerica/New_York"), std::string::npos);

    ChooseProvince(Region("北京市"));
    NewThenViewFirstCase();
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(Control<QComboBox>("cbodiZ")->currentText(), "美国");
    EXPECT_EQ(ZoneShown(), "America/New_York");
    EXPECT_EQ(std::string(window->engine().input().zone), "America/New_York");
    EXPECT_EQ(HourBranch(), "巳");

    // Without its line the case is in China's zone, as every case saved before zones existed.
    std::filesystem::remove(CaseZoneFile(home.path()));
    NewThenViewFirstCase();
    ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    EXPECT_EQ(ZoneShown(), "Asia/Shanghai");
    EXPECT_FALSE(Report().startsWith("时区"));
}

// Item: an annual date the zone repeated (1989-09-17 01:30 in Beijing, zdump: back from 02:00
// CDT to 01:00 CST) is asked about too.
TEST_F(MainWindowZones, ARepeatedAnnualClockTimeIsAskedAbout)
{
    ChooseProvince(kUnknownProvince);
    CastExample();  // 1984-02-05 12:30
    Control<QComboBox>("CboY1")->setCurrentIndex(1989 - 1984);
    Control<QComboBox>("CboM1")->setCurrentIndex(8);
    Control<QComboBox>("CboD1")->setCurrentIndex(16);
    Control<QComboBox>("CboH1")->setCurrentIndex(1);
    Control<QComboBox>("CboMin1")->setCurrentIndex(30);
    prompter.choices = {std::nullopt, 1};
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    EXPECT_EQ(window->engine().state(), ChartState::Natal);
    ASSERT_EQ(prompter.shown.size(), 1u);  // cancelled: nothing more is said
    EXPECT_EQ(prompter.shown[0].kind, "choice");
    EXPECT_TRUE(prompter.shown[0].text.contains("1989-09-17 01:30"));
    QTest::mouseClick(Control<QPushButton>("BtoLiuNian"), Qt::LeftButton);
    EXPECT_EQ(window->engine().state(), ChartState::Annual);
    EXPECT_EQ(window->engine().annual().annualDate, (MDateTime{1989, 9, 17, 0, 30}));
    EXPECT_EQ(prompter.Messages().size(), 0);
}
