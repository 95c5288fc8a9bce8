#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "novel/Command.h"

namespace novel {

// The built-in commands by id (the Command cell; "" is a text row). One factory per command.
class CommandTable {
public:
    static const CommandTable& BuiltIn();

    // Null when the id is not a built-in command.
    CommandFactory Find(std::string_view id) const;
    std::vector<std::string> names() const;

    void Add(std::string id, CommandFactory factory);

private:
    std::unordered_map<std::string, CommandFactory> m_factories;
};

// Each family of commands adds its rows to the table.
void AddTextCommands(CommandTable& table);
void AddLayerCommands(CommandTable& table);
void AddSoundCommands(CommandTable& table);
void AddFlowCommands(CommandTable& table);
void AddSelectionCommands(CommandTable& table);
void AddWaitCommands(CommandTable& table);
void AddWindowCommands(CommandTable& table);

}  // namespace novel
