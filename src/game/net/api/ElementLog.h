#pragma once

#include <string>
#include <vector>

#include "wire/DbElement.h"

namespace game {

class BaseAPI;

// "  {id} - {count}".
std::string ElementLine(const wire::DbElement& element);
// "<name> : Success<suffix>" and one element line each.
void LogElements(const BaseAPI& api, const std::string& suffix,
                 const std::vector<wire::DbElement>& elements);

}  // namespace game
