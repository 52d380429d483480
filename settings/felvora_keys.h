#pragma once

#include <string_view>

// What the program remembers between runs: the settings file's name, its section and its keys
// with their defaults, as the Windows program that shares the file writes them.
namespace settings::felvora {

inline constexpr std::string_view fileName = "Felvora.ini";
inline constexpr std::string_view section = "nastavení";

inline constexpr std::string_view leftKey = "levý okraj okna";
inline constexpr int leftDefault = 150;
inline constexpr std::string_view topKey = "horní okraj okna";
inline constexpr int topDefault = 80;
inline constexpr std::string_view kpointKey = "kritický bod";
inline constexpr std::string_view kpointDefault = "120";
inline constexpr std::string_view lengthKey = "délka";
inline constexpr std::string_view lengthDefault = "100";

} // namespace settings::felvora
