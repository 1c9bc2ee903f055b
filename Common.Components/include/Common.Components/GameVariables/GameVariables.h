#pragma once

#include "Common.Components/GameVariables/GameVariableOverrideResolver.h"
#include "Common.Components/GameVariables/GameVariableSet.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/TextAsset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Common {

// Reads and holds the game variables: named string values from an XML text, the defaults with one
// override set written over them. Read once, at creation or at the first lookup, whichever comes first.
//
// The text:
//   <GameVariables useOverride="id of the set to apply, may be empty">
//       <Entry key="..." value="..."/>            a default
//       <Override id="...">
//           <Entry key="..." value="..."/>        written over the default when the set is applied
//       </Override>
//   </GameVariables>
// An override resolver, when configured, picks the set in place of useOverride.
//
// Problems in the text are logged, after one line naming where it came from; a problem that ends the
// reading (a missing file or attribute) is raised as an error after that line. The variables read
// before a problem are kept.
class GameVariables : public Engine::Component {
public:
    static constexpr std::string_view ENTRY = "Entry";
    static constexpr std::string_view KEY = "key";
    static constexpr std::string_view VALUE = "value";
    static constexpr std::string_view TRUE = "true";
    static constexpr std::string_view FALSE = "false";

    // The value of the variable. A key that is not defined is logged as an error (the key itself) and
    // then raised as ArgumentError naming the key and the source.
    const std::string& Get(std::string_view key);
    // A decimal integer with an optional sign; anything else raises InvalidDataError.
    int32_t GetInt(std::string_view key);
    // A decimal number: optional sign, "." as decimal point, "," as thousands separator in the whole
    // part ("1,5" is 15), optional exponent; anything else raises InvalidDataError.
    float GetFloat(std::string_view key);
    // "true" or "false" exactly; any other value logs "Can't resolve boolean value: " + value and gives
    // false.
    bool GetBool(std::string_view key);

    const GameVariableSet& DefaultVariables() const { return defaultVariables; }

    // Where the text comes from, for messages: the file's path, or the embedded text's name.
    std::string SourceName() const;

    // Configuration.
    bool useStreamingSource = true; // true: the file under the read-only data folder; false: the text asset
    std::string gameVarXmlPath;     // relative to the read-only data folder; must not be empty
    std::optional<Engine::TextAsset> nonStreamingSource;
    GameVariableOverrideResolver* overrideResolver = nullptr; // optional; outlives the component

protected:
    void OnCreated() override;

private:
    std::string FilePath() const;
    std::string ReadText() const;
    void Parse();

    GameVariableSet defaultVariables;
};

} // namespace Common
