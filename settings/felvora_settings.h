#pragma once

#include <filesystem>
#include <string_view>

// What the program remembers between runs, in "Felvora.ini" in the working directory.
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

// The settings file's path in `directory`, the working directory when the window is created.
std::filesystem::path filePath(const std::filesystem::path &directory);

} // namespace settings::felvora
