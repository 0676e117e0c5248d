#pragma once
// A chart query over the case file: every live case is cast (its birth as saved, with its zone)
// and the cases whose natal chart meets the query are handed back in case order. The casting is
// spread over threads, one engine a thread; memory stays the same whatever the file's size.
#include "cases/Database.h"
#include "query/ChartQuery.h"

#include <cstdint>
#include <filesystem>
#include <functional>

struct CaseScanTally {
    int32_t live = 0;     // live cases read
    int32_t cast = 0;     // of them cast (the rest the engine refused: a damaged or foreign record)
    int32_t matched = 0;  // of them meeting the query
};

// Reads the store's case file once (through a scan, which turns other operations away meanwhile),
// casts its live cases under `settings` with engines of the store's program folder and calls
// `hit` for each case that meets the query, in ascending case order, on the calling thread.
// A status other than Ok when the case file or the zones' side file cannot be read.
DbStatus ScanCases(MDataBase& store, const ChartQuery& query, const ChartSettings& settings, unsigned jobs,
                   const std::function<void(const CaseRecord& record, const ChartFacts& facts)>& hit,
                   CaseScanTally& tally);
