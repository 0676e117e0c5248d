#pragma once
// The main window in a fresh program folder with the shipped skins and a small place table,
// driven as a user would: typing a birth, casting, picking a place; every question is answered
// by the scripted prompter.
#include "FindControl.h"
#include "ScriptedPrompter.h"
#include "Screenshots.h"
#include "TempHome.h"
#include "app/CaseTreeView.h"
#include "app/UntMain.h"
#include "base/IniFile.h"
#include "drawing/ZiweiexLayout.h"
#include "render/ImageCanvas.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QTest>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(home.path() / "skins");
        for (const auto& skin : std::filesystem::directory_iterator(QIRAVEL_SKINS))
            std::filesystem::copy_file(skin.path(), home.path() / "skins" / skin.path().filename());
        IniFile places(home.dat() / "dili.ini");
        places.WriteString("福建省", "福州", "119:18*26:5");
        places.WriteString("福建省", "厦门", "118:30*24:15");
        places.WriteString("广东省", "广州", "113:15*23:8");
        Open();
    }
    void TearDown() override { Close(); }

    void Open()
    {
        window = std::make_unique<TFrmMain>(home.path(), prompter);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void Close()
    {
        if (!window) return;
        prompter.answers.push_back(true);
        window->close();
        window.reset();
    }
    // Shows the window as large as the screen allows (1280×800 unless the run names another
    // screen), as the screenshots are looked at.
    void Shot(const char* name)
    {
        FillScreen(*window);
        SaveScreenshot(*window, name);
    }
    // Picks a province as a user does: the city list follows.
    void ChooseProvince(int index)
    {
        Control<QComboBox>("cbodiZ")->setCurrentIndex(index);
        emit Control<QComboBox>("cbodiZ")->activated(index);
    }

    void TypeBirth(const QString& year, int month, int day, int hour, int minute, const QString& name = "张三")
    {
        // As the desktop's input method commits a composed name.
        Control<QLineEdit>("Edtname")->clear();
        Control<QLineEdit>("Edtname")->setFocus();
        QInputMethodEvent compose;
        compose.setCommitString(name);
        QApplication::sendEvent(Control<QLineEdit>("Edtname"), &compose);
        Control<QLineEdit>("EdtYear")->clear();
        QTest::keyClicks(Control<QLineEdit>("EdtYear"), year);
        Control<QComboBox>("cbom")->setCurrentIndex(month - 1);
        Control<QComboBox>("cbod")->setCurrentIndex(day - 1);
        Control<QComboBox>("cbos")->setCurrentIndex(hour);
        Control<QComboBox>("cbomin")->setCurrentIndex(minute);
    }
    void PressCast() { QTest::mouseClick(Control<QPushButton>("BtnPai"), Qt::LeftButton); }
    void CastExample()
    {
        TypeBirth("1984", 2, 5, 12, 30);
        PressCast();
        ASSERT_TRUE(window->cast()) << prompter.LastMessage().toStdString();
    }
    // Files the case on screen under a category, as "存新" and the category picker do.
    void SaveNew(const char* category)
    {
        prompter.dialogs.push_back([category](QDialog& d) {
            FindControl<QComboBox>(d, "CboFenLei")->setEditText(QString::fromUtf8(category));
            FindControl<QPushButton>(d, "BtnOk")->click();
            return d.result();
        });
        Control<QToolButton>("SbtoSave")->click();
    }
    // "新建", then the first case of the first category viewed from the tree with Return.
    void NewThenViewFirstCase()
    {
        prompter.answers.push_back(true);  // asked only where the comment changed; else spare
        QTest::mouseClick(Control<QPushButton>("BtoNew"), Qt::LeftButton);
        ASSERT_FALSE(window->cast());
        auto* tree = Control<CaseTreeView>("Tree");
        QTreeWidgetItem* category = tree->CategoryItem(0);
        ASSERT_NE(category, nullptr);
        ASSERT_GE(category->childCount(), 1);
        tree->setFocus();
        tree->setCurrentItem(category->child(0));
        QTest::keyClick(tree, Qt::Key_Return);
    }
    // Top-left pixel of a character column and text line of the cell of a branch.
    QPoint At(int branch, int column, int line) const
    {
        const ChartGeometry& g = *window->engine().geometry();
        const CanvasPoint corner = CellCorner(g, branch);
        return {corner.x + 2 + column * g.charWidth, corner.y + 2 + line * g.charHeight};
    }
    QImage Chart() const { return window->chartImage().image().copy(); }
    template <typename T>
    T* Control(const char* name) const
    {
        return FindControl<T>(*window, name);
    }

    TempHome home;
    ScriptedPrompter prompter;
    std::unique_ptr<TFrmMain> window;
};
