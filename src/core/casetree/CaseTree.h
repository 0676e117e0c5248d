#pragma once
// The case tree as data: a root, one entry per category in display order, one entry per case
// under its category. The desktop tree widget mirrors it; every operation here does the file
// work (case store, category list) and changes the data, and the widget then changes the nodes
// the operation names. Categories compare ignoring the case of Latin letters. Each case entry
// remembers the case it was read as: when another program has since compacted, imported or
// rewritten the case file, moving or deleting it is refused with DbStatus::Changed and nothing
// is written; the tree is then to be filled again.
#include "casetree/CategoryList.h"
#include "cases/Database.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::string_view kCaseTreeRootCaption = "命例";
// At start the tree shows the cases at the last this many record positions, newest first.
inline constexpr int32_t kStartupCaseCount = 1000;

// The caption of a case: name, "  农" or "  公", "闰" for a lunar leap month, the date with the
// year in historical numbering, "|" and the record number. Example: 某人  农闰1990-4-12|15.
std::string CaseCaption(const CaseRecord& record);
// The number after the last "|" of a caption; nullopt when there is none.
std::optional<int32_t> CaseNumberOfCaption(std::string_view caption);

struct CaseEntry {
    int32_t number = -1;
    std::string caption;
    bool male = true;
    // What the fill read: the case is only changed while the record at its number is still it.
    uint64_t generation = 0;
    std::string commentName;

    CaseIdentity Identity() const { return {number, generation, commentName}; }
};

struct CategoryEntry {
    std::string name;
    std::vector<CaseEntry> cases;
};

struct CasePosition {
    int category = -1;
    int index = -1;
};

enum class ShowAllOutcome { Shown, NoRecords, NothingFound, Failed };
enum class CategoryOutcome { Done, BadName, Exists, Failed };

// What the category picker offers when a new case is saved, and which name it preselects.
struct PickerChoices {
    std::vector<std::string> names;
    int selected = 0;
};

class CaseTree {
public:
    CaseTree(MDataBase& store, std::filesystem::path settingsFile);

    const std::vector<CategoryEntry>& Categories() const { return categories_; }
    std::size_t CaseCount() const;

    // Rebuilds from the category list and the live records among `numbers`, in that order.
    // On a failed read the tree keeps what was read so far and the failure is returned.
    DbStatus Fill(const std::vector<int32_t>& numbers);
    // The start-up fill: record positions count-1 down to count-1000.
    DbStatus FillNewest();
    // "显示全部命例": every live record, oldest first within each category.
    ShowAllOutcome ShowAll(DbStatus* failure = nullptr);

    std::optional<int> FindCategory(std::string_view name) const;
    std::optional<CasePosition> FindCase(int32_t number) const;
    // Categories a case can move to: all but its own, in tree order.
    std::vector<int> MoveTargets(int32_t number) const;

    // Adds a category at the end; `index` is the new one, or the existing one for Exists.
    CategoryOutcome AddCategory(std::string_view name, int& index);
    // Gives category `index` a new name, in every live record filed under it (ignoring case)
    // and in the category list; `index` becomes the clashing category for Exists.
    CategoryOutcome RenameCategory(int& index, std::string_view name);
    // Deletes the cases shown under category `index` (record, then comment document) and the
    // category entry; `deleted` receives the record numbers. Stops at the first failure (Changed
    // when a case is no longer the one shown).
    DbStatus DeleteCategory(int index, std::vector<int32_t>& deleted);
    // Moves category `from` before category `before` (drag and drop).
    void MoveCategory(int from, int before);
    // Writes the category list from the tree; a name GBK cannot hold goes into `dropped`.
    FileStatus SaveCategories(std::vector<std::string>* dropped = nullptr);

    // The picker's names: the tree's categories in order (the category list's, those added
    // since, and those the cases shown are filed under), and "临时保存" when it is not among
    // them. Preselected: the category the last case was saved under, else "临时保存".
    PickerChoices ForPicker() const;
    // A case was saved under `category`: the category list holds it from now on, so an empty
    // category made by saving survives "显示全部命例" and the close; the picker offers it first.
    FileStatus CaseFiledUnder(const std::string& category);

    // Files a case under category `target`: record first, then the tree entry. BadText when
    // the category name cannot stand in a record; Changed as above.
    DbStatus MoveCase(int32_t number, int target);
    // Marks the record deleted, then deletes its comment document and the tree entry; a case
    // already deleted elsewhere just leaves the tree. A comment that cannot be deleted is left
    // (the case is deleted all the same); that status is returned. Changed as above.
    DbStatus DeleteCase(int32_t number);
    // After a save: the case entry of that number takes the record's caption (stored mode), or a
    // new entry is added at the end of its category, made when missing (new mode). Returns the
    // category index.
    std::optional<CasePosition> UpdateCase(const CaseRecord& record);
    CasePosition AddCase(const CaseRecord& record);

private:
    int CategoryFor(const std::string& name);
    // The categories of the category list, without cases.
    void StartFromCategoryList();
    CategoryList List() const { return CategoryList(settingsFile_); }

    MDataBase& store_;
    std::filesystem::path settingsFile_;
    std::vector<CategoryEntry> categories_;
};
