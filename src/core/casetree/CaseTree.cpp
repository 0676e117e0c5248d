#include "casetree/CaseTree.h"

#include <algorithm>
#include <charconv>

std::string CaseCaption(const CaseRecord& r)
{
    std::string caption = r.name;
    caption += r.isLunar ? "  农" : "  公";
    if (r.isLunar && r.isLeap) caption += "闰";
    const int year = r.birth.year <= 0 ? r.birth.year - 1 : r.birth.year;
    // Built by hand: a formatted print a case was a good part of "显示全部命例".
    char date[64];
    char* const end = date + sizeof date;
    char* p = std::to_chars(date, end, year).ptr;
    *p++ = '-';
    p = std::to_chars(p, end, int(r.birth.month)).ptr;
    *p++ = '-';
    p = std::to_chars(p, end, int(r.birth.day)).ptr;
    *p++ = '|';
    p = std::to_chars(p, end, int(r.recordNo)).ptr;
    caption.append(date, p);
    return caption;
}

std::optional<int32_t> CaseNumberOfCaption(std::string_view caption)
{
    const auto bar = caption.rfind('|');
    if (bar == std::string_view::npos || bar + 1 >= caption.size()) return std::nullopt;
    int64_t n = 0;
    for (char c : caption.substr(bar + 1)) {
        if (c < '0' || c > '9' || n > INT32_MAX) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > INT32_MAX) return std::nullopt;
    return int32_t(n);
}

namespace {

CaseEntry EntryOf(const CaseRecord& r) { return {r.recordNo, CaseCaption(r), r.isMale != 0, r.generation, r.commentName}; }
// The same, taking the record's comment name.
CaseEntry EntryTaking(CaseRecord& r)
{
    return {r.recordNo, CaseCaption(r), r.isMale != 0, r.generation, std::move(r.commentName)};
}

// A case already deleted (elsewhere) or gone from the file needs no more deleting.
bool AlreadyGone(DbStatus s) { return s == DbStatus::Deleted || s == DbStatus::OutOfRange; }

}  // namespace

CaseTree::CaseTree(MDataBase& store, std::filesystem::path settingsFile)
    : store_(store), settingsFile_(std::move(settingsFile))
{
}

std::size_t CaseTree::CaseCount() const
{
    std::size_t n = 0;
    for (const CategoryEntry& c : categories_) n += c.cases.size();
    return n;
}

int CaseTree::CategoryFor(const std::string& name)
{
    if (const auto found = FindCategory(name)) return *found;
    categories_.push_back(CategoryEntry{name, {}});
    return int(categories_.size()) - 1;
}

void CaseTree::StartFromCategoryList()
{
    categories_.clear();
    for (const std::string& name : List().Read())
        if (!name.empty()) categories_.push_back(CategoryEntry{name, {}});
}

DbStatus CaseTree::Fill(const std::vector<int32_t>& numbers)
{
    StartFromCategoryList();
    if (numbers.empty()) return DbStatus::Ok;
    if (const DbStatus s = store_.BeginScan(); s != DbStatus::Ok) return s;
    DbStatus result = DbStatus::Ok;
    CaseRecord r;
    for (const int32_t n : numbers) {
        const DbStatus s = store_.ReadScanned(n, r);
        if (s == DbStatus::Deleted || s == DbStatus::OutOfRange) continue;
        if (s != DbStatus::Ok) {
            result = s;
            break;
        }
        const int c = CategoryFor(r.category);
        categories_[c].cases.push_back(EntryOf(r));
    }
    store_.EndScan();
    return result;
}

DbStatus CaseTree::FillNewest()
{
    int32_t count = 0;
    if (const DbStatus s = store_.Count(count); s != DbStatus::Ok) {
        Fill({});
        return s;
    }
    std::vector<int32_t> numbers;
    for (int32_t n = count - 1; n >= 0 && n >= count - kStartupCaseCount; --n) numbers.push_back(n);
    return Fill(numbers);
}

ShowAllOutcome CaseTree::ShowAll(DbStatus* failure)
{
    int32_t count = 0;
    DbStatus s = store_.Count(count);
    if (s == DbStatus::Ok && count == 0) return ShowAllOutcome::NoRecords;
    if (s == DbStatus::Ok) {
        // One pass over the case file, straight into the tree; the tree stays as it was when
        // the pass fails or finds no live record.
        std::vector<CategoryEntry> before = std::move(categories_);
        StartFromCategoryList();
        std::size_t live = 0;
        for (CategoryEntry& c : categories_) c.cases.reserve(static_cast<std::size_t>(count) / categories_.size());
        s = store_.SearchRecords(SearchCriteria{}, [&](CaseRecord& r) {
            categories_[CategoryFor(r.category)].cases.push_back(EntryTaking(r));
            ++live;
        });
        if (s != DbStatus::Ok || live == 0) categories_ = std::move(before);
        if (s == DbStatus::Ok && live == 0) return ShowAllOutcome::NothingFound;
    }
    if (failure) *failure = s;
    return s == DbStatus::Ok ? ShowAllOutcome::Shown : ShowAllOutcome::Failed;
}

std::optional<int> CaseTree::FindCategory(std::string_view name) const
{
    for (std::size_t i = 0; i < categories_.size(); ++i)
        if (SameCategory(categories_[i].name, name)) return int(i);
    return std::nullopt;
}

std::optional<CasePosition> CaseTree::FindCase(int32_t number) const
{
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        const auto& cases = categories_[c].cases;
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (cases[i].number == number) return CasePosition{int(c), int(i)};
    }
    return std::nullopt;
}

std::vector<int> CaseTree::MoveTargets(int32_t number) const
{
    std::vector<int> targets;
    const auto at = FindCase(number);
    for (int c = 0; c < int(categories_.size()); ++c)
        if (!at || c != at->category) targets.push_back(c);
    return targets;
}

CategoryOutcome CaseTree::AddCategory(std::string_view name, int& index)
{
    const std::string trimmed = TrimBlanks(name);
    if (!IsValidCategoryName(trimmed)) return CategoryOutcome::BadName;
    if (const auto existing = FindCategory(trimmed)) {
        index = *existing;
        return CategoryOutcome::Exists;
    }
    if (List().Add(trimmed) != FileStatus::Ok) return CategoryOutcome::Failed;
    categories_.push_back(CategoryEntry{trimmed, {}});
    index = int(categories_.size()) - 1;
    return CategoryOutcome::Done;
}

CategoryOutcome CaseTree::RenameCategory(int& index, std::string_view name)
{
    if (index < 0 || index >= int(categories_.size())) return CategoryOutcome::Failed;
    const std::string trimmed = TrimBlanks(name);
    if (!IsValidCategoryName(trimmed)) return CategoryOutcome::BadName;
    if (const auto existing = FindCategory(trimmed)) {
        index = *existing;
        return CategoryOutcome::Exists;
    }
    // Every live record of the category, not only those the tree shows now: a record left
    // under the old name would bring the old category back at the next start. One walk under
    // one hold of the case file, so no record is read at one number and written at another.
    const std::string old = categories_[index].name;
    std::vector<int32_t> changed;
    const DbStatus s = store_.UpdateEvery(
        [&](CaseRecord& r) {
            if (!SameCategory(r.category, old)) return false;
            r.category = trimmed;
            return true;
        },
        changed);
    if (s != DbStatus::Ok) return CategoryOutcome::Failed;
    if (List().Rename(old, trimmed) != FileStatus::Ok) return CategoryOutcome::Failed;
    categories_[index].name = trimmed;
    return CategoryOutcome::Done;
}

DbStatus CaseTree::DeleteCategory(int index, std::vector<int32_t>& deleted)
{
    deleted.clear();
    if (index < 0 || index >= int(categories_.size())) return DbStatus::OutOfRange;
    auto& cases = categories_[index].cases;
    while (!cases.empty()) {
        CaseRecord r;
        const DbStatus s = store_.DeleteCase(cases.front().Identity(), r);
        // A comment left behind (IoError after the record is deleted) harms no case.
        if (s != DbStatus::Ok && !AlreadyGone(s) && !(s == DbStatus::IoError && r.IsDeleted())) return s;
        deleted.push_back(cases.front().number);
        cases.erase(cases.begin());
    }
    categories_.erase(categories_.begin() + index);
    return DbStatus::Ok;
}

void CaseTree::MoveCategory(int from, int before)
{
    const int n = int(categories_.size());
    if (from < 0 || from >= n || before < 0 || before >= n || from == before) return;
    CategoryEntry moving = std::move(categories_[from]);
    categories_.erase(categories_.begin() + from);
    if (before > from) --before;
    categories_.insert(categories_.begin() + before, std::move(moving));
}

FileStatus CaseTree::SaveCategories(std::vector<std::string>* dropped)
{
    std::vector<std::string> names;
    names.reserve(categories_.size());
    for (const CategoryEntry& c : categories_) names.push_back(c.name);
    return List().WriteAll(names, dropped);
}

DbStatus CaseTree::MoveCase(int32_t number, int target)
{
    const auto at = FindCase(number);
    if (!at || target < 0 || target >= int(categories_.size())) return DbStatus::OutOfRange;
    const std::string& name = categories_[target].name;
    if (!FitsCaseRecord(name)) return DbStatus::BadText;
    CaseRecord r;
    const DbStatus s = store_.Update(
        categories_[at->category].cases[at->index].Identity(), [&](CaseRecord& onFile) { onFile.category = name; }, {}, r);
    if (s != DbStatus::Ok) return s;
    CaseEntry entry = categories_[at->category].cases[at->index];
    entry.male = r.isMale != 0;
    categories_[at->category].cases.erase(categories_[at->category].cases.begin() + at->index);
    categories_[target].cases.push_back(std::move(entry));
    return DbStatus::Ok;
}

DbStatus CaseTree::DeleteCase(int32_t number)
{
    const auto at = FindCase(number);
    if (!at) return DbStatus::OutOfRange;
    CaseRecord r;
    const DbStatus s = store_.DeleteCase(categories_[at->category].cases[at->index].Identity(), r);
    const bool deleted = s == DbStatus::Ok || AlreadyGone(s) || (s == DbStatus::IoError && r.IsDeleted());
    if (!deleted) return s;
    categories_[at->category].cases.erase(categories_[at->category].cases.begin() + at->index);
    return AlreadyGone(s) ? DbStatus::Ok : s;
}

std::optional<CasePosition> CaseTree::UpdateCase(const CaseRecord& record)
{
    const auto at = FindCase(record.recordNo);
    if (!at) return std::nullopt;
    categories_[at->category].cases[at->index] = EntryOf(record);
    return at;
}

CasePosition CaseTree::AddCase(const CaseRecord& record)
{
    const int c = CategoryFor(record.category);
    categories_[c].cases.push_back(EntryOf(record));
    return CasePosition{c, int(categories_[c].cases.size()) - 1};
}

PickerChoices CaseTree::ForPicker() const
{
    PickerChoices choices;
    for (const CategoryEntry& c : categories_) choices.names.push_back(c.name);
    const auto indexOf = [&](std::string_view name) -> std::optional<int> {
        for (std::size_t i = 0; i < choices.names.size(); ++i)
            if (SameCategory(choices.names[i], name)) return int(i);
        return std::nullopt;
    };
    if (!indexOf(kDefaultCategoryName)) choices.names.emplace_back(kDefaultCategoryName);
    const std::string last = List().LastUsed();
    choices.selected = (last.empty() ? std::nullopt : indexOf(last)).value_or(*indexOf(kDefaultCategoryName));
    return choices;
}

FileStatus CaseTree::CaseFiledUnder(const std::string& category)
{
    CategoryList list = List();
    if (const FileStatus s = list.Add(category); s != FileStatus::Ok) return s;
    return list.SetLastUsed(category);
}
