// The main window at the keyboard and in the words it uses: Return and F5 cast, Tab follows the
// panel, Return views a case; the lists speak the calendar of the date; the report takes a new
// font at once; every skin keeps its texts readable; the knowledge window; the chart saved under
// the person's name.
#include "MainWindowFixture.h"
#include "DoubleClick.h"

#include "app/CaseTreeView.h"
#include "app/ChartImageWidget.h"
#include "app/PaneMenus.h"
#include "app/QtPrompter.h"
#include "app/UntTxtHelp.h"
#include "base/Gbk.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace {

double Luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A widget as it is seen in its window, over whatever ground the window gives it.
QImage AsSeen(QWidget& widget, const QRect& part)
{
    QWidget* window = widget.window();
    return window->grab(QRect(widget.mapTo(window, part.topLeft()), part.size())).toImage();
}

// How well a widget's writing stands out: the contrast between its most common colour (the
// ground) and the colour furthest from it (the ink).
double InkContrast(QWidget& widget)
{
    const QImage image = AsSeen(widget, widget.rect());
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [colour, n] : counts)
        if (n >= 4) best = std::max(best, Contrast(colour, ground));
    return best;
}

// Whether a button of a widget holds an arrow: inside its border, ink rows of more than one
// width, as a triangle has and a block or an empty button has not.
bool ShowsAnArrow(QWidget& widget, const QRect& button)
{
    const QImage image = AsSeen(widget, button.adjusted(3, 2, -3, -2));
    const QRgb ground = image.pixel(0, 0);
    std::set<int> widths;
    for (int y = 0; y < image.height(); ++y) {
        int ink = 0;
        for (int x = 0; x < image.width(); ++x) ink += Contrast(image.pixel(x, y), ground) > 1.8 ? 1 : 0;
        if (ink > 0) widths.insert(ink);
    }
    return widths.size() >= 2;
}

using MainWindowInput = MainWindow;

}  // namespace

// Item: Return in the name field, on "本命盘" and F5 cast; Tab goes down the panel; Return on
// a case in the tree views it; a double click on a category opens it.
TEST_F(MainWindowInput, TheKeyboardCastsViewsAndTabsAsTheEyeReads)
{
    TypeBirth("1984", 2, 5, 12, 30);
    QTest::keyClick(Control<QLineEdit>("Edtname"), Qt::Key_Return);
    EXPECT_TRUE(window->cast()) << prompter.LastMessage().toStdString();

    TypeBirth("1990", 5, 15, 8, 0, "李四");
    Control<QPushButton>("BtnPai")->setFocus();
    QTest::keyClick(Control<QPushButton>("BtnPai"), Qt::Key_Return);
    EXPECT_EQ(std::string(window->engine().input().name), "李四");

    TypeBirth("1991", 5, 15, 8, 0, "王五");
    EXPECT_TRUE(Control<QPushButton>("BtnPai")->toolTip().contains("F5"));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(std::string(window->engine().input().name), "王五");
    EXPECT_TRUE(prompter.shown.empty()) << prompter.LastMessage().toStdString();

    // Tab: … 农历闰月, 查找地名, the province, the city, the zone, the sex …
    const std::vector<const char*> order = {"Chkrun", "EdtFindPlace", "cbodiZ", "cbodiC", "CboZone", "Rdona"};
    Control<QWidget>(order.front())->setFocus();
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(order[i])) << order[i];
    }

    // A stored case: Return on it views it ("存旧", blue, in the panel's own font size).
    const int savePixels = QFontInfo(Control<QToolButton>("SbtoSave")->font()).pixelSize();  // "存新"
    SaveNew("朋友");
    NewThenViewFirstCase();
    EXPECT_TRUE(window->cast());
    EXPECT_EQ(std::string(window->engine().input().name), "王五");
    auto* save = Control<QToolButton>("SbtoSave");
    EXPECT_EQ(save->text(), "存旧");
    EXPECT_TRUE(save->styleSheet().contains("blue"));
    EXPECT_EQ(QFontInfo(save->font()).pixelSize(), savePixels);
    EXPECT_EQ(QFontInfo(save->font()).pixelSize(), QFontInfo(Control<QPushButton>("BtnPai")->font()).pixelSize());

    // A double click on a category opens or closes it, and asks nothing.
    auto* tree = Control<CaseTreeView>("Tree");
    QTreeWidgetItem* category = tree->CategoryItem(0);
    const size_t shown = prompter.shown.size();
    const bool open = category->isExpanded();
    DoubleClick(*tree->viewport(), tree->visualItemRect(category).center());
    EXPECT_NE(category->isExpanded(), open);
    EXPECT_EQ(prompter.shown.size(), shown);
}

// Item: every skin styles the window ("系统默认" none), and in each the panel's texts, "存新"
// and the year spinner's arrows can be seen.
TEST_F(MainWindowInput, EverySkinStylesTheWindowAndKeepsThePanelReadable)
{
    CastExample();
    FillScreen(*window);
    const QList<QAction*> skins = Control<QMenu>("menuSkins")->actions();
    for (QAction* skin : skins) {
        if (skin->isSeparator()) continue;
        skin->trigger();
        QApplication::processEvents();
        const std::string name = skin->text().toStdString();
        EXPECT_TRUE(skin->isChecked()) << name;
        EXPECT_EQ(qApp->styleSheet().isEmpty(), skin == skins.back()) << name;
        EXPECT_GT(InkContrast(*Control<QToolButton>("SbtoSave")), 4.5) << name;
        for (QLabel* label : Control<QWidget>("InputPanel")->findChildren<QLabel*>())
            EXPECT_GT(InkContrast(*label), 4.5) << name << " " << label->text().toStdString();
        EXPECT_GT(InkContrast(*Control<QRadioButton>("Rdonl")), 4.5) << name;
        auto* spin = Control<QSpinBox>("UpDyear");
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.buttonSymbols = spin->buttonSymbols();
        for (QStyle::SubControl arrow : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
            const QRect button = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
            EXPECT_TRUE(ShowsAnArrow(*spin, button)) << name << (arrow == QStyle::SC_SpinBoxUp ? " up" : " down");
        }
        Shot(("main-skin-" + name).c_str());
    }
    qApp->setStyleSheet({});
}

// Item: "字体设置" applies to the report on screen at once, under the name the user knows.
TEST_F(MainWindowInput, TheReportTakesANewFontAtOnce)
{
    CastExample();
    const auto sizeAtStart = [this] {
        QTextCursor start(Control<QTextEdit>("Redtziwei")->document());
        start.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        return start.charFormat().fontPointSize();
    };
    EXPECT_EQ(sizeAtStart(), 10);
    // The dialog answers with the installed family that stands for 宋体, at 16 points.
    prompter.fonts.push_back(QFont(ImageCanvas::ResolveFamily("宋体"), 16));
    Control<QAction>("actReportFont")->trigger();
    EXPECT_EQ(sizeAtStart(), 16);
    EXPECT_EQ(window->reportFontName(), "宋体");
    EXPECT_EQ(prompter.LastMessage(), "设置完成");
    // The comment pane names its face 宋体 too, so a saved comment names a font Windows has, and
    // shows it in the installed Song face.
    const QFont comment = Control<QTextEdit>("RedtPingYu")->document()->defaultFont();
    EXPECT_EQ(comment.family(), "宋体");
    EXPECT_EQ(QFontInfo(comment).family(), ImageCanvas::ResolveFamily("宋体"));
}

// Item: in 农历 the date lists say 四月 and 初八; the panel has headings; hours read "8时 辰时".
TEST_F(MainWindowInput, TheListsSpeakTheCalendarOfTheDate)
{
    auto* month = Control<QComboBox>("cbom");
    auto* day = Control<QComboBox>("cbod");
    month->setCurrentIndex(3);
    day->setCurrentIndex(30);  // 31日
    Control<QRadioButton>("Rdonl")->click();
    EXPECT_EQ(month->itemText(0), "正月");
    EXPECT_EQ(month->currentText(), "四月");
    EXPECT_EQ(day->count(), 30);
    EXPECT_EQ(day->itemText(7), "初八");
    EXPECT_EQ(day->currentText(), "三十");  // a lunar month has no 31st
    Control<QRadioButton>("Rdogl")->click();
    EXPECT_EQ(month->currentText(), "4月");
    EXPECT_EQ(day->count(), 31);
    EXPECT_EQ(day->currentText(), "30日");
    EXPECT_EQ(Control<QComboBox>("cbos")->itemText(8), "8时 辰时");
    QStringList headings;
    for (QLabel* label : Control<QWidget>("InputPanel")->findChildren<QLabel*>()) headings << label->text();
    EXPECT_TRUE(headings.contains("出生日期"));
    EXPECT_TRUE(headings.contains("流年日期"));
    EXPECT_FALSE(Control<QToolButton>("SbtoSave")->autoRaise());  // a button, not a flat label
}

// Item: a message box given no caption is captioned by its icon.
TEST(MessageBoxCaption, IsTheIconsWhereNoneIsGiven)
{
    EXPECT_EQ(CaptionOr({}, PromptIcon::Information), "提示");
    EXPECT_EQ(CaptionOr({}, PromptIcon::Warning), "注意");
    EXPECT_EQ(CaptionOr({}, PromptIcon::Error), "错误");
    EXPECT_EQ(CaptionOr("简介", PromptIcon::Information), "简介");
}

// Item: "相关知识" opens the program's own knowledge document.
TEST_F(MainWindowInput, TheKnowledgeDocumentOpensInItsWindow)
{
    const std::string document = KnowledgeDocument().toStdString();
    EXPECT_TRUE(Utf8ToGbk(document).has_value());  // GBK text throughout
    QString read;
    bool chmOffered = true;
    prompter.dialogs.push_back([&](QDialog& d) {
        auto* text = FindControl<QTextBrowser>(d, "Knowledge");
        read = text->toPlainText();
        chmOffered = d.findChild<QPushButton*>("BtnChm") != nullptr;
        d.show();
        QApplication::processEvents();
        SaveScreenshot(d, "knowledge-window");
        text->scrollToAnchor("sihua");
        QApplication::processEvents();
        SaveScreenshot(d, "knowledge-window-sihua");
        return int(QDialog::Rejected);
    });
    Control<QAction>("actKnowledge")->trigger();
    ASSERT_EQ(prompter.shown.back().kind, "dialog");
    EXPECT_EQ(prompter.shown.back().caption, "紫斗知识");
    for (const char* topic : {"十二宫", "十四主星", "紫微", "破军", "庙旺利陷", "化禄", "化忌", "三方四正", "大限", "流年",
                              "格局", "杀破狼", "《紫微斗数全书》"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(topic))) << topic;
    EXPECT_FALSE(chmOffered);

    // A compiled help file of the user's own is offered beside it.
    std::ofstream(home.dat() / "zdzs.chm") << "ITSF";
    prompter.dialogs.push_back([&](QDialog& d) {
        chmOffered = d.findChild<QPushButton*>("BtnChm") != nullptr;
        return int(QDialog::Rejected);
    });
    Control<QAction>("actKnowledge")->trigger();
    EXPECT_TRUE(chmOffered);
}

// Item: the chart is saved under the person's name and birth date, from the user's own folders.
TEST_F(MainWindowInput, TheChartIsSavedUnderThePersonsName)
{
    CastExample();
    auto* image = Control<ChartImageWidget>("Imgziwei");
    auto* menu = image->findChild<ChartImageMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->Menu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items.join(' '), "复制 另存为... 打印 打印预览 - 复位");
    prompter.files.push_back({});  // cancelled
    menu->SaveAs();
    EXPECT_EQ(prompter.shown.back().caption, "命盘另存为图片或PDF");
    EXPECT_TRUE(prompter.shown.back().details.endsWith("/张三_1984-02-05")) << prompter.shown.back().details.toStdString();
    EXPECT_FALSE(prompter.shown.back().details.startsWith(QDir::currentPath() + "/张三"));
}
