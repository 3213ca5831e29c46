#pragma once
// Messages the half-game and opening libraries share.

namespace orv {

inline constexpr const char* kMissingDatabaseMessage = "database does not exist";
// The template could not be put in place for a save.
inline constexpr const char* kDatabaseErrorMessage = "数据库错误！";
// Followed by the number of rows (openings) or the last id (half-game) written.
inline constexpr const char* kLibrarySavedMessage = "定式库保存成功！=";

}  // namespace orv
