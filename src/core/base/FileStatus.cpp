#include "base/FileStatus.h"

std::string_view FileStatusText(FileStatus status)
{
    switch (status) {
    case FileStatus::Ok: return "成功";
    case FileStatus::BadText: return "文字无法按GBK保存";
    case FileStatus::NotRegular: return "目标是符号链接、文件夹或特殊文件，未经由它读写";
    case FileStatus::IoError: return "读写文件失败";
    case FileStatus::TooLarge: return "文件超过大小上限，未读取，也不会被覆盖";
    case FileStatus::Missing: return "文件不存在";
    }
    return "未知错误";
}
