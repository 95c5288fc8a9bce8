// Feeds random bytes to the expression and assignment parsers, then evaluates and type-checks
// what parsed against a few parameters.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "novel/Expression.h"

namespace {

// The int and the first float sit at or near the top of their ranges, so a short input can reach
// overflow. There is one name or more for each type, and other names are unknown.
std::optional<novel::Value> Lookup(std::string_view name) {
    if (name == "a") return novel::Value(INT64_MAX);
    if (name == "b") return novel::Value(-1);
    if (name == "f") return novel::Value(1e308);
    if (name == "s") return novel::Value("text");
    if (name == "t") return novel::Value(true);
    return std::nullopt;
}

// Takes the type from Lookup, so type checking and evaluation see the same parameters.
std::optional<novel::Value::Type> Types(std::string_view name) {
    if (auto value = Lookup(name)) return value->type();
    return std::nullopt;
}

}  // namespace

// Results are dropped: a run fails only by crashing or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const novel::SourceLocation where{"fuzz.tsv", 1};
    if (auto expression = novel::Expression::Parse(text, where)) {
        (void)expression->Evaluate(Lookup);
        (void)expression->InferType(Types);
        (void)expression->names();
    }
    // The same bytes go to both parsers, whether or not the first accepted them.
    if (auto assignment = novel::Assignment::Parse(text, where)) {
        (void)assignment->value.Evaluate(Lookup);
    }
    return 0;
}
