// qiravel-cli query: how often a chart query holds in a population of charts, or whether it
// holds for one birth.
#include "cli/CliArgs.h"
#include "cli/CliJson.h"
#include "cli/CliQuery.h"
#include "cli/Commands.h"
#include "chart/ZiweiexSettings.h"
#include "engine/Ziweiex.h"

#include <charconv>
#include <ostream>

namespace {

constexpr uint64_t kDefaultSeed = 1;

uint64_t SeedOption(const CliArgs& args)
{
    const auto text = args.value("seed");
    if (!text) return kDefaultSeed;
    uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seed);
    if (text->empty() || ec != std::errc{} || end != text->data() + text->size())
        throw UsageError{"随机种子（--seed）应为非负整数：" + Abbreviated(*text)};
    return seed;
}

std::string PopulationName(const Population& population)
{
    if (std::holds_alternative<AllConfigurations>(population))
        return "全部组合（年柱×月×日×时×性别，共" + std::to_string(kNatalConfigurationCount) + "种）";
    const SampleSpec& s = std::get<SampleSpec>(population);
    return "抽样" + std::to_string(s.size) + "例（" + std::to_string(s.firstYear) + "至" + std::to_string(s.lastYear) +
           "年间均匀抽取的北京时间，随机种子" + std::to_string(s.seed) + "）";
}

// Whether the query holds for the birth of the cast options.
int OneChart(const CliArgs& args, const ChartQuery& query, std::ostream& out)
{
    BirthEntry entry = BirthEntryFromOptions(args);
    const std::filesystem::path home = HomeFolder(args);
    TakePlaceZone(entry, home);
    const ChartInput input = CheckedBirth(entry);
    MZiWeiEx engine(home);
    engine.FixSettings(ReadChartSettings(home));
    if (!engine.CastNatal(input)) {
        const std::string refusal = ClockRefusal(engine);
        throw UsageError{refusal.empty() ? engine.lastError() : refusal};
    }
    const bool holds = query.Matches(FactsOfCast(engine));
    if (args.has("json")) out << JsonText({{"query", query.text()}, {"matches", holds}}) << '\n';
    else out << (holds ? "符合" : "不符合") << "：" << query.text() << '\n';
    return 0;
}

int OverPopulation(const CliArgs& args, const ChartQuery& query, std::ostream& out)
{
    const std::string populationText = *args.value("population");
    auto parsed = ParsePopulation(populationText, SeedOption(args));
    if (const auto* error = std::get_if<std::string>(&parsed)) throw UsageError{*error};
    const Population population = std::get<Population>(parsed);
    const std::filesystem::path home = HomeFolder(args);
    const ChartSettings settings = ReadChartSettings(home);
    const unsigned jobs = JobsOption(args);
    const QueryCount counted = std::holds_alternative<AllConfigurations>(population)
                                   ? CountAllOrRefuse(query, settings, jobs)
                                   : CountSample(query, std::get<SampleSpec>(population), home, settings, jobs);
    const ShareInterval s = WilsonInterval(counted.count, counted.total);
    if (args.has("csv")) {
        if (args.has("bom")) out << kUtf8Bom;
        out << "query,population,count,total,share,low,high\r\n"
            << CsvField(query.text()) << ',' << CsvField(populationText) << ',' << counted.count << ',' << counted.total
            << ',' << Fraction(s.share) << ',' << Fraction(s.low) << ',' << Fraction(s.high) << "\r\n";
        return 0;
    }
    if (args.has("json")) {
        nlohmann::json j = ShareJson(counted.count, counted.total);
        j["query"] = query.text();
        j["population"] = populationText;
        if (counted.failed > 0) j["failed"] = counted.failed;
        out << JsonText(j) << '\n';
        return 0;
    }
    out << "条件：" << query.text() << "\n人群：" << PopulationName(population) << "\n符合：" << counted.count << " / "
        << counted.total << " = " << ShareText(counted.count, counted.total) << '\n';
    if (counted.failed > 0) out << "另有" << counted.failed << "个抽到的时刻无法排盘，未计入\n";
    return 0;
}

}  // namespace

int RunQuery(const CommandArgs& argv, std::ostream& out)
{
    std::set<std::string> valued = kBirthOptions;
    valued.insert({"population", "seed", "jobs", "home"});
    std::set<std::string> flags = kBirthFlags;
    flags.insert({"json", "csv", "bom", "chart"});
    const CliArgs args(argv, valued, flags);
    if (args.positional().size() > 1) throw UsageError{"查询条件只能有一个（含空格的条件请加引号）：" + Abbreviated(args.positional()[1])};
    const ChartQuery query = ParsedQuery(args.single("查询条件"));
    if (args.has("bom") && !args.has("csv")) throw UsageError{"--bom 只能与 --csv 同用"};
    if (args.has("chart")) {
        if (args.has("population")) throw UsageError{"--chart 与 --population 只能选一个"};
        if (args.has("csv")) throw UsageError{"--chart 不输出 CSV"};
        return OneChart(args, query, out);
    }
    if (!args.has("population")) throw UsageError{"需要 --population all 或 --population sample:数量:起年-止年，或 --chart 加出生参数"};
    return OverPopulation(args, query, out);
}
