#pragma once
// Every text of the case tree, the current case and the case-file tools (export, import,
// compaction): menu items, captions, questions and messages.
#include "base/FileStatus.h"
#include "cases/Database.h"

#include "app/ScriptTexts.h"

#include <QString>

namespace CaseTexts {

inline QString T(const char* utf8) { return Ui(utf8); }

// Tree and its pop-up menu.
inline constexpr const char* kRoot = "命例";
inline constexpr const char* kView = "查看命例";
inline constexpr const char* kMoveTo = "移动到";
inline constexpr const char* kDeleteCase = "删除命例";
inline constexpr const char* kAddCategory = "增加类别";
inline constexpr const char* kRenameCategory = "修改类名";
inline constexpr const char* kDeleteCategory = "删除类别";
inline constexpr const char* kSaveCategories = "保存类别";
inline constexpr const char* kSearch = "查找";
inline constexpr const char* kShowAll = "显示全部命例";
inline constexpr const char* kExpand = "展开";
inline constexpr const char* kCollapse = "收缩";

// Captions.
inline constexpr const char* kHint = "提示";
inline constexpr const char* kAttention = "注意";
inline constexpr const char* kInformation = "信息";
inline constexpr const char* kError = "错误";

// Messages and questions of the tree.
inline constexpr const char* kSelectCase = "请先选择一个命例！";
inline constexpr const char* kNoRecords = "没有记录，无从查找。";
inline constexpr const char* kNothingFound = "没有找到符合条件的命例。";
inline constexpr const char* kAskDeleteCase = "确定要删除“%1”这个命例吗？";
inline constexpr const char* kAskDeleteCaseOnScreen = "确定要删除当前正在查看的命例吗？";
inline constexpr const char* kNewCategoryTitle = "新建类别";
inline constexpr const char* kNewCategoryPrompt = "请输入新建类别名：";
inline constexpr const char* kNewCategoryPreset = "新类别";
inline constexpr const char* kBadCategoryName = "类别名不能为空，并且最多可以有6个汉字！";
inline constexpr const char* kCategoryExists = "已有这个类别了！";
inline constexpr const char* kRenameTitle = "修改类别名";
inline constexpr const char* kRenamePrompt = "请输入新的类别名：";
inline constexpr const char* kRenameExists = "已有这个类别了，请另起一个名称！";
inline constexpr const char* kAskDeleteCategory = "确定要删除“%1”这个类别吗？";
inline constexpr const char* kCategoriesSaved = "当前列表的类别已经保存！";

// The current case.
inline constexpr const char* kSaveNew = "存新";
inline constexpr const char* kSaveStored = "存旧";
inline constexpr const char* kAskSaveComment = "当前评语文本已改变，要保存吗？";
inline constexpr const char* kAskDropComment = "当前评语文本已改变，但还没有排好的盘，无法保存。要放弃这段评语吗？";
inline constexpr const char* kAskSamePerson = "“%1”类别中已存有同一人（姓名、性别、出生时间都相同）：%2\n仍要再存一条新命例吗？";
inline constexpr const char* kCastFirst = "请先排一个正确的盘后再保存";
inline constexpr const char* kAskOverwrite = "要修改“%1”这条记录吗？";
inline constexpr const char* kSavedStored = "已保存编辑后的命例。";
inline constexpr const char* kNewTitle = "新建";
inline constexpr const char* kAskNew = "确定要开始建立一个新案例吗?这将清除现有评语！";
inline constexpr const char* kCommentPreset = "输入自己的评语：";
inline constexpr const char* kCaseGone = "这条命例已被删除，请重新排盘后按“存新”保存。";
inline constexpr const char* kCommentNamesUsedUp = "这个姓名和出生时间的评语文件名已全部用完，命例未保存。";
inline constexpr const char* kBadRecord = "这条命例的出生资料不正确，无法查看。";
inline constexpr const char* kCaseFileChanged = "命例文件已被其他程序改动，已重新读取";
inline constexpr const char* kCommentNotShown = "评语文件无法显示：%1\n为免丢失，评语栏暂不能编辑，保存命例时也不会改动评语文件。";
inline constexpr const char* kCategoryDropped = "类别“%1”的名称含有无法按GBK保存的文字，已从类别列表中去掉。";

// Export, import, compaction.
inline constexpr const char* kImport = "导入历史记录";
inline constexpr const char* kExportFolderTitle = "选择导出到的文件夹";
inline constexpr const char* kExported = "成功导出，已保存到%1目录下";
inline constexpr const char* kAskImport = "执行此操作将覆盖现有的历史记录，要继续吗？";
inline constexpr const char* kImportCaption = "注意了";
inline constexpr const char* kImportFilter = "all.dat (*.dat)";
inline constexpr const char* kImportFileName = "ZiWei.dat";
inline constexpr const char* kNoImportFile = "没有导入的数据文件！";
inline constexpr const char* kNoImportFolder = "没有导入的数据文件夹！";
inline constexpr const char* kImported = "导入完成，现有%1条命例，命例列表已重新读取。";
inline constexpr const char* kImportedUncounted = "导入完成，命例列表已重新读取。";
inline constexpr const char* kAskCompact = "命例文件共有%1条记录，其中%2条已删除。整理将去掉已删除的记录，并给其余命例重新编号。确定要整理吗？";
inline constexpr const char* kCompactSpeedsReading = "\n记录较多，整理后读取会更快。";
inline constexpr const char* kCompacted = "整理完成：去掉%1条已删除的记录，保留%2条命例，命例列表已重新读取。";

// Failures of the case store, which the calls above report.
inline constexpr const char* kExportFailed = "导出失败：%1";
inline constexpr const char* kImportFailed = "导入失败：%1";
inline constexpr const char* kCompactFailed = "整理失败：%1";
inline constexpr const char* kSaveFailed = "保存命例失败：%1";
inline constexpr const char* kCommentSaveFailed = "保存评语文件失败，命例未保存：%1";
inline constexpr const char* kReadFailed = "读取命例失败：%1";
inline constexpr const char* kChangeFailed = "修改命例失败：%1";
inline constexpr const char* kCategoryListFailed = "类别列表无法写入设置文件。";

// The case store's status in words (worded once, in the store).
inline QString StatusText(DbStatus status)
{
    return Ui(DbStatusText(status));
}
inline QString StatusText(FileStatus status)
{
    const std::string_view text = FileStatusText(status);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace CaseTexts
