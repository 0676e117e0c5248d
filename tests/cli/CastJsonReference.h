#pragma once
// The JSON of a cast as generic JSON objects: the reference for the JSON qiravel-cli writes.
#include "engine/Ziweiex.h"

#include <nlohmann/json.hpp>

nlohmann::json ReferenceCastJson(const MZiWeiEx& engine);
