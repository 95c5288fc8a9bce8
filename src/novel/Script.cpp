/*
 * Answers lookups on a finished Script by name or by row number.
 */
#include "novel/Script.h"

namespace novel {

const std::string& ScriptRow::arg(int number) const {
    // Static, because the caller receives a reference that must stay valid after the return.
    static const std::string Empty;
    if (number < 1 || static_cast<size_t>(number) > arguments.size()) return Empty;
    return arguments[static_cast<size_t>(number - 1)];
}

const ScriptLabel* Script::FindLabel(std::string_view name) const {
    // Labels are indexed without the star, so "*Start" and "Start" find the same one.
    if (name.starts_with('*')) name.remove_prefix(1);
    const auto found = m_labelIndex.find(std::string(name));
    return found == m_labelIndex.end() ? nullptr : &m_labels[found->second];
}

const ParameterDeclaration* Script::FindParameter(std::string_view name) const {
    const auto found = m_parameterIndex.find(std::string(name));
    return found == m_parameterIndex.end() ? nullptr : &m_parameters[found->second];
}

SourceLocation Script::LocationOf(size_t row) const {
    if (row >= m_rows.size()) return {};
    const ScriptRow& r = m_rows[row];
    return {m_files[static_cast<size_t>(r.file)], r.line};
}

// The row must exist. The first text row under Start gives "Start#0"; a row that is not text has
// the ordinal -1.
std::string Script::ReadKey(size_t row) const {
    const int label = m_rowLabel[row];
    const std::string& owner = label >= 0 ? m_labels[static_cast<size_t>(label)].name
                                          : m_files[static_cast<size_t>(m_rows[row].file)];
    return owner + "#" + std::to_string(m_textOrdinal[row]);
}

}  // namespace novel
