#include "app/TimelineStrip.h"
#include "app/ScriptTexts.h"

#include "app/Prompter.h"
#include "app/TimelineStripTexts.h"
#include "base/Sexagenary.h"
#include "chart/ZiweiexNames.h"
#include "engine/Ziweiex.h"

#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace timeline_texts;

namespace {

QString T(const char* utf8) { return Ui(utf8); }
QString T(std::string_view utf8) { return Ui(utf8); }

// The most entries a row can have: twelve decades and the childhood years, ten years, twelve
// months and a leap month, thirty days, twelve hours.
constexpr std::array<int, kLayerLevelCount> kRowSizes = {13, 10, 13, 30, kDoubleHours};
constexpr std::array<const char*, kLayerLevelCount> kRowNames = {"RowDecade", "RowYear", "RowMonth", "RowDay", "RowHour"};
constexpr std::array<const char*, kLayerLevelCount> kEntryNames = {"Decade", "Year", "Month", "Day", "Hour"};

// The strip's face, smaller than the window's for thirteen decades side by side beside the input
// panel; a row too narrow even for it takes a smaller one, down to the smallest.
constexpr int kFacePixels = 12;
constexpr int kSmallestFacePixels = 9;
// What a button takes beside its text: its frame and padding.
constexpr int kEntryFrame = 4;

// A picked entry is lit; the entries of the layers drawn are lit more strongly, dark on light
// under every skin.
constexpr char kStyle[] =
    "QLabel, QToolButton { font-size: 12px; }"
    "QToolButton { padding: 1px 0px; }"
    "QToolButton:checked { background: #fbe6c2; border: 1px solid #d9a35b; color: #402000; }"
    "QToolButton[drawn=\"true\"] { background: #f0a050; border: 1px solid #9a5020; color: #201000; font-weight: bold; }";

QToolButton* Button(const QString& text, const char* name, const QString& hint = {})
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::ClickFocus);  // so that the strip's keys work after a click
    return button;
}

void SetDrawn(QToolButton& button, bool drawn)
{
    if (button.property("drawn").toBool() == drawn) return;
    button.setProperty("drawn", drawn);
    button.style()->unpolish(&button);
    button.style()->polish(&button);
}

int HistoricalYear(int storedYear) { return StoredToHistoricalYear(storedYear); }

// "2017-26", "1997-06": the years of a decade, the second by its last two digits from 1000 on.
QString YearSpan(int firstStored, int lastStored)
{
    const int first = HistoricalYear(firstStored), last = HistoricalYear(lastStored);
    if (first >= 1000) return QStringLiteral("%1-%2").arg(first).arg(last % 100, 2, 10, QChar('0'));
    return QStringLiteral("%1-%2").arg(first).arg(last);
}

}  // namespace

TimelineStrip::TimelineStrip(MZiWeiEx& engine, Prompter& prompter, QWidget* parent)
    : QWidget(parent), engine_(engine), prompter_(prompter), timeline_(engine)
{
    setObjectName("TimelineStrip");
    setStyleSheet(T(kStyle));
    Build();
    Clear();
}

void TimelineStrip::Build()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(4);

    auto* controls = new QGridLayout;
    controls->setSpacing(1);
    natal_ = Button(T(kNatal), "BtnNatal", T(kNatalHint));
    back_ = Button(T(kBack), "BtnStepBack", T(kBackHint));
    on_ = Button(T(kOn), "BtnStepOn", T(kOnHint));
    flying_ = Button(T(kFlying), "BtnFlying", T(kFlyingHint));
    flying_->setCheckable(true);
    controls->addWidget(natal_, 0, 0, 1, 2);
    controls->addWidget(back_, 1, 0);
    controls->addWidget(on_, 1, 1);
    controls->addWidget(flying_, 2, 0, 1, 2);
    for (QToolButton* b : {natal_, back_, on_, flying_}) b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addLayout(controls);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(3);
    rows->setVerticalSpacing(1);
    for (const LayerRule& rule : kLayerRules) {
        const int r = static_cast<int>(rule.level);
        captions_[r] = new QLabel(T(rule.name));
        rows->addWidget(captions_[r], r, 0);
        auto* line = new QWidget;
        line->setObjectName(kRowNames[r]);
        line->installEventFilter(this);
        rows_[r] = line;
        auto* entries = new QHBoxLayout(line);
        entries->setContentsMargins(0, 0, 0, 0);
        entries->setSpacing(1);
        for (int i = 0; i < kRowSizes[r]; ++i) {
            QToolButton* entry = Button({}, "", {});
            entry->setObjectName(QString::fromLatin1(kEntryNames[r]) + QString::number(i));
            entry->setCheckable(true);
            entry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            entry->setMinimumWidth(8);
            entries->addWidget(entry, 1);
            entries_[r].push_back(entry);
            connect(entry, &QToolButton::clicked, this, [this, level = rule.level, i] { Chosen(level, i); });
        }
        rows->addWidget(line, r, 1);
    }
    rows->setColumnStretch(1, 1);
    row->addLayout(rows, 1);

    connect(natal_, &QToolButton::clicked, this, &TimelineStrip::ShowNatal);
    connect(back_, &QToolButton::clicked, this, [this] { Stepped(std::nullopt, -1); });
    connect(on_, &QToolButton::clicked, this, [this] { Stepped(std::nullopt, +1); });
    connect(flying_, &QToolButton::toggled, this, &TimelineStrip::FlyingToggled);
}

void TimelineStrip::BindKeys(QWidget& scope)
{
    const auto bind = [&](int key, auto slot) {
        auto* shortcut = new QShortcut(QKeySequence(key), &scope);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    bind(Qt::Key_Left, [this] { Stepped(std::nullopt, -1); });
    bind(Qt::Key_Right, [this] { Stepped(std::nullopt, +1); });
    bind(Qt::Key_PageUp, [this] { Stepped(LayerLevel::Year, -1); });
    bind(Qt::Key_PageDown, [this] { Stepped(LayerLevel::Year, +1); });
}

void TimelineStrip::Reset(const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    timeline_.Reset({static_cast<int16_t>(d.year()), static_cast<int16_t>(d.month()), static_cast<int16_t>(d.day()),
                     static_cast<int16_t>(t.hour()), static_cast<int16_t>(t.minute())});
    ready_ = true;
    shown_.reset();
    Refill();
}

void TimelineStrip::Follow()
{
    if (!ready_ || engine_.state() != ChartState::Annual) return;
    timeline_.Follow();
    shown_ = engine_.layerLevel();
    Refill();
}

void TimelineStrip::Clear()
{
    ready_ = false;
    shown_.reset();
    Refill();
}

void TimelineStrip::Refill()
{
    for (QToolButton* b : {natal_, back_, on_, flying_}) b->setEnabled(ready_);
    back_->setEnabled(ready_ && shown_.has_value());
    on_->setEnabled(ready_ && shown_.has_value());
    {
        const QSignalBlocker quiet(flying_);
        flying_->setChecked(ready_ && engine_.flyingStars() && !shown_);
    }
    std::array<QStringList, kLayerLevelCount> texts, hints;
    std::array<int, kLayerLevelCount> picked{};
    if (ready_) {
        const TimelinePick& pick = timeline_.pick();
        const int birthYear = engine_.lunarBirth().year;
        for (const TimelineDecade& d : timeline_.decades())
            texts[0] << T(kDecadeEntry)
                            .arg(d.palace < 0 ? T(kChildhood) : T(kPalaceNames[d.palace]))
                            .arg(d.firstAge)
                            .arg(d.lastAge)
                            .arg(YearSpan(birthYear + d.firstAge - 1, birthYear + d.lastAge - 1));
        for (const TimelineDecade& d : timeline_.decades())
            hints[0] << T(kDecadeHint)
                            .arg(d.palace < 0 ? T(kChildhood) : T(kPalaceNames[d.palace]))
                            .arg(d.firstAge)
                            .arg(d.lastAge)
                            .arg(HistoricalYear(birthYear + d.firstAge - 1))
                            .arg(HistoricalYear(birthYear + d.lastAge - 1));
        picked[0] = timeline_.PickedDecade();
        const std::vector<TimelineYear> years = timeline_.Years();
        for (const TimelineYear& y : years) {
            texts[1] << T(kYearEntry).arg(HistoricalYear(y.year)).arg(Ui(CycleName(y.pillar))).arg(y.age);
            if (y.age == pick.age) picked[1] = static_cast<int>(&y - years.data());
        }
        for (const TimelineMonth& m : timeline_.Months())
            texts[2] << Ui(MYiDateEx::LunarMonthLabel(m.month, m.leap));
        picked[2] = timeline_.PickedMonth();
        for (int day = 1; day <= timeline_.DayCount(); ++day) {
            const MDateTime date = timeline_.DayDate(day);
            texts[3] << Ui(MYiDateEx::LunarDayLabel(day));
            hints[3] << T(kDayHint).arg(Ui(MYiDateEx::LunarDayLabel(day)))
                            .arg(QStringLiteral("%1-%2-%3").arg(HistoricalYear(date.year)).arg(date.month).arg(date.day));
        }
        picked[3] = pick.day - 1;
        for (int h = 0; h < kDoubleHours; ++h) {
            texts[4] << T(kHourEntry).arg(T(kBranchNames[(h + 1) % 12]));
            hints[4] << T(kHourHint).arg((2 * h + 23) % 24).arg(2 * h + 1);
        }
        picked[4] = pick.hour;
    }
    for (const LayerRule& rule : kLayerRules) {
        const int r = static_cast<int>(rule.level);
        const bool drawn = shown_ && rule.level <= *shown_;
        QFont captionFont = captions_[r]->font();
        captionFont.setBold(shown_ == rule.level);
        captions_[r]->setFont(captionFont);
        for (int i = 0; i < static_cast<int>(entries_[r].size()); ++i) {
            QToolButton* entry = entries_[r][i];
            const bool present = i < texts[r].size();
            entry->setVisible(present);
            if (!present) continue;
            entry->setText(texts[r][i]);
            entry->setToolTip(i < hints[r].size() ? hints[r][i] : QString());
            entry->setEnabled(timeline_.Reachable(rule.level, i));
            entry->setChecked(i == picked[r]);
            SetDrawn(*entry, drawn && i == picked[r]);
        }
        FitRow(r);
    }
}

void TimelineStrip::FitRow(int row)
{
    const std::vector<QToolButton*>& entries = entries_[row];
    QStringList lines;
    for (const QToolButton* entry : entries)
        if (!entry->isHidden()) lines << entry->text().split(QChar('\n'));
    if (lines.isEmpty()) return;
    const int count = static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const QToolButton* e) { return !e->isHidden(); }));
    const QHBoxLayout* layout = static_cast<const QHBoxLayout*>(rows_[row]->layout());
    const int share = (rows_[row]->width() - (count - 1) * layout->spacing()) / count - kEntryFrame;
    int pixels = kFacePixels;
    for (; pixels > kSmallestFacePixels; --pixels) {
        QFont face = entries.front()->font();
        face.setPixelSize(pixels);
        const QFontMetrics metrics(face);
        if (std::all_of(lines.begin(), lines.end(), [&](const QString& l) { return metrics.horizontalAdvance(l) <= share; })) break;
    }
    if (pixels == rowFaces_[row]) return;
    rowFaces_[row] = pixels;
    rows_[row]->setStyleSheet(pixels == kFacePixels ? QString() : QStringLiteral("QToolButton { font-size: %1px; }").arg(pixels));
}

bool TimelineStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        for (int r = 0; r < kLayerLevelCount; ++r)
            if (watched == rows_[r]) FitRow(r);
    return QWidget::eventFilter(watched, event);
}

void TimelineStrip::Chosen(LayerLevel level, int index)
{
    if (!ready_ || !timeline_.Choose(level, index)) {
        Refill();
        return;
    }
    CastPicked(level);
}

void TimelineStrip::Stepped(std::optional<LayerLevel> level, int delta)
{
    if (!ready_) return;
    const std::optional<LayerLevel> cast = level ? std::optional(std::max(shown_.value_or(LayerLevel::Year), *level))
                                                 : shown_;
    if (!cast || !timeline_.Step(level.value_or(*cast), delta)) return;
    CastPicked(*cast);
}

void TimelineStrip::CastPicked(LayerLevel level)
{
    const std::optional<MDateTime> moment = timeline_.Moment();
    if (!moment) {
        Refill();
        return;
    }
    if (engine_.flyingStars()) engine_.SetFlyingStars(false);  // the flights are drawn over the natal chart only
    if (engine_.CastLayers(*moment, level, true))  // the timeline's moments are Beijing time
        shown_ = level;
    else
        prompter_.Message(window(), T(kCaptionAnnual), Ui(engine_.lastError()), PromptIcon::Error);
    Refill();
    emit chartChanged();
}

void TimelineStrip::ShowNatal()
{
    if (!ready_) return;
    engine_.ClearLayers();
    shown_.reset();
    Refill();
    emit chartChanged();
}

void TimelineStrip::FlyingToggled(bool on)
{
    if (!ready_) return;
    if (on && engine_.state() == ChartState::Annual) engine_.ClearLayers();
    shown_.reset();
    engine_.SetFlyingStars(on);
    Refill();
    emit chartChanged();
}
