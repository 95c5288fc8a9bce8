#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Json.h"

namespace game {

// The two server-kept records "coredatas1" and "coredatas2". Parsing never fails: a member that
// is missing or of another type keeps its default.
struct CoreEntity1 {
    std::string last_login_date;
    std::string user_name;
    std::string nickname;
    int ticket = 0;

    static CoreEntity1 FromJson(const base::Json& json);
    base::Json ToJson() const;
};

struct CoreEntity2 {
    struct SampleItemData {
        std::string id;
        int count = 0;
    };
    struct ProgressData {
        int scenario_id = 0;
        std::vector<std::uint8_t> bytes;
    };

    std::vector<SampleItemData> item_list;
    int favorability_beast = 0;
    int favorability_human = 0;
    ProgressData progress;
    std::vector<int> still_list;
    std::vector<int> end_list;

    static CoreEntity2 FromJson(const base::Json& json);
    base::Json ToJson() const;
};

struct CoreData {
    CoreEntity1 entitiy1;
    CoreEntity2 entitiy2;
};

// Restores the JSON text of a core value as the server encodes it: a JSON string literal
// (wrapped in double quotes) is unescaped in full, which for texts without quotes or
// backslashes is the same as deleting every double quote and turning each backslash into one;
// any other value goes through those two steps.
class CoreDataConverter {
public:
    static std::string ConvertCoreValueToJSON(const std::string& coreValue);
};

// A copy of a record's JSON text with the secret members (access key, transfer code) shown
// as "***", for log lines. Text that is not a JSON object is returned as it is.
std::string MaskSecretsForLog(const std::string& jsonText);

}  // namespace game
