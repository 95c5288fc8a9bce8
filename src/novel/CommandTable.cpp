/*
 * Maps command ids to factories. The built-in table is filled once, on the first call of BuiltIn,
 * by each command family in turn, and is shared read-only afterwards.
 */
#include "novel/CommandTable.h"

#include <algorithm>

#include "novel/EndScenarioCommand.h"
#include "novel/SendMessageCommand.h"

namespace novel {

const CommandTable& CommandTable::BuiltIn() {
    static const CommandTable table = [] {
        CommandTable built;
        AddTextCommands(built);
        AddLayerCommands(built);
        AddSoundCommands(built);
        AddFlowCommands(built);
        AddSelectionCommands(built);
        AddWaitCommands(built);
        AddWindowCommands(built);
        built.Add("SendMessage", &SendMessageCommand::Create);
        built.Add("EndScenario", &EndScenarioCommand::Create);
        return built;
    }();
    return table;
}

CommandFactory CommandTable::Find(std::string_view id) const {
    const auto found = m_factories.find(std::string(id));
    // Null tells the caller that the id is unknown.
    return found == m_factories.end() ? nullptr : found->second;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : m_factories) names.push_back(name);
    // The hash map has no fixed order, so sorting keeps the list the same between runs.
    std::sort(names.begin(), names.end());
    return names;
}

void CommandTable::Add(std::string id, CommandFactory factory) {
    // A second Add with the same id replaces the earlier factory.
    m_factories[std::move(id)] = factory;
}

}  // namespace novel
