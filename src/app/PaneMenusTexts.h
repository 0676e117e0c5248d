#pragma once
// Every text of the pop-up menus of the report pane, the comment pane and the chart image.
namespace pane_texts {

inline constexpr char kUndo[] = "撤销";
inline constexpr char kCopy[] = "复制";
inline constexpr char kPaste[] = "粘贴";
inline constexpr char kCut[] = "剪切";
inline constexpr char kDelete[] = "删除";
inline constexpr char kSelectAll[] = "全选";
inline constexpr char kFormat[] = "设置选中文本";
inline constexpr char kImport[] = "导入命稿";
inline constexpr char kSaveAs[] = "另存为";
inline constexpr char kPrint[] = "打印";
inline constexpr char kPreview[] = "打印预览";

// Replacing the report with a file.
inline constexpr char kImportFilterRtf[] = "All.rtf (*.rtf)";
inline constexpr char kImportFilterTxt[] = "All.txt (*.txt)";
inline constexpr char kImportFailedCaption[] = "重试一次";
inline constexpr char kImportFailed[] = "导入文件出错,请重试一次";

// Saving a pane.
inline constexpr char kSaveFilterRtf[] = "Rtf格式 (*.rtf)";
inline constexpr char kSaveFilterTxt[] = "Txt格式 (*.txt)";
inline constexpr char kSavedCaption[] = "信息";
inline constexpr char kSaved[] = "已保存！";
inline constexpr char kSaveFailedCaption[] = "错误";
inline constexpr char kSaveFailed[] = "保存文件出错，文件没有保存：";

// Printing.
inline constexpr char kPrintCaption[] = "打印";
inline constexpr char kPrintQuestion[] = "准备开始打印吗?";
inline constexpr char kPrintErrorCaption[] = "打印错误";
inline constexpr char kPaneprintError[] = "打印错误，请检查打印设备！";
inline constexpr char kChartPrintError[] = "请检查打印机能否正常工作！";

// The chart image.
inline constexpr char kChartSaveAs[] = "另存为...";
inline constexpr char kChartSaveCaption[] = "命盘另存为图片或PDF";
inline constexpr char kChartFileName[] = "命盘";
inline constexpr char kChartFilterBmp[] = "bmp格式 (*.bmp)";
inline constexpr char kChartFilterJpg[] = "jpg格式 (*.jpg)";
inline constexpr char kChartFilterPng[] = "png格式 (*.png)";
inline constexpr char kChartFilterPng2[] = "png格式 2倍清晰度 (*.png)";
inline constexpr char kChartFilterPngA4[] = "png格式 A4纸300dpi (*.png)";
inline constexpr char kChartFilterPdf[] = "pdf格式 矢量 (*.pdf)";
inline constexpr char kChartPreviewTitle[] = "命盘打印预览";
inline constexpr char kPanePreviewTitle[] = "打印预览";

}  // namespace pane_texts
