// The case store: its statuses in words.
#include "cases/Database.h"

std::string_view DbStatusText(DbStatus status)
{
    switch (status) {
    case DbStatus::Ok: return "成功";
    case DbStatus::OutOfRange: return "没有这条命例";
    case DbStatus::Deleted: return "这条命例已删除";
    case DbStatus::Busy: return "命例文件正被另一个程序使用，请稍后再试";
    case DbStatus::IoError: return "读写文件失败";
    case DbStatus::BadText: return "文字无法按GBK保存，或超出字段长度";
    case DbStatus::OwnFolder: return "不能使用程序自己的文件夹";
    case DbStatus::WriteProtected: return "命例文件是只读的，未作任何改动";
    case DbStatus::NotCaseFile: return "导入的数据不是完整的命例文件，或是符号链接，未作任何改动";
    case DbStatus::Changed: return "命例文件已被其他程序改动，这条记录已不是原来的命例，未作任何改动";
    case DbStatus::LinkedFolder: return "数据文件夹是符号链接或不是文件夹，程序不经由它读写或删除任何文件";
    case DbStatus::TooLarge: return "评语文件超过16 MB，未读取，也不会被覆盖";
    case DbStatus::NotRegular: return "评语文件是符号链接、管道或文件夹，未经由它读写";
    case DbStatus::NamesUsedUp: return "这个姓名和出生时间的评语文件名已全部用完";
    }
    return "未知错误";
}
