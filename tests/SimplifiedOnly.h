#pragma once
// Characters that exist only in simplified writing (each has a distinct traditional form, e.g.
// 们 們, 宫 宮, 贪 貪), picked by hand from the 简化字总表 among those this program's texts
// use. A text shown in traditional characters holds none of them.
#include <string>
#include <string_view>

inline constexpr std::string_view kSimplifiedOnly =
    "们这个为来说时国会对发经过长门问间关东车马鱼鸟龙见贝页风飞无与还进远运边机杀军罗铃辅宫贪阴阳"
    "凤庙闲带临绝养将书岁驿华盖灾气丧贯历农节惊蛰满种处盘财迁权禄贞钺红鸾虚诰贵厨寿伤图断语报万请"
    "设选项显开闭删档称题错误确认输导归类别帮亲爱应当从众优传体兴写决净刘则刚创剑办务动劳势区医协"
    "单卖卫厅压参双变叙吗员围园圆场坏块坚坛声壳备复够头夺奋奖妇妈孙学宁宝实审宽寻尽层岛币师帐库废"
    "异弃张强录态总恋惯戏战扩扫扬护担拥择挂损换据摆数旧晓杂条极构标样梦检楼欢汇汉汤沟没泪泽洁浅测"
    "济浓涛润渐温湾湿灭灯灵烟热爷牵犹狮独环现电画畅疗痒监矿码础礼离积稳穷窃竞笔签简粮紧纠约级纪纯"
    "纱纲纳纵纷纸线练组细织终经结给统继绩续维综绿缓编缘网罚职联肃胜脑脚脸艺药获营萧虽补装规视览觉"
    "触计订认讨让训议讯记讲许论访证评识词译试诗诚话询该详谁调谈谢谱钟";

// The simplified-only characters in a UTF-8 text, each once.
inline std::string SimplifiedCharactersIn(std::string_view text)
{
    std::string found;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view character = text.substr(at, n);
        at += n;
        if (n > 1 && kSimplifiedOnly.find(character) != std::string_view::npos && found.find(character) == std::string::npos)
            found += character;
    }
    return found;
}
