#pragma once
// Messages the design libraries (corner-joseki, half-game, opening) share.

namespace orv {

inline constexpr const char* kMissingDatabaseMessage = "database does not exist";
// The template could not be put in place for a save.
inline constexpr const char* kDatabaseErrorMessage = "数据库错误！";
// Followed by the number of rows (openings) or the last id (half-game) written.
inline constexpr const char* kLibrarySavedMessage = "定式库保存成功！=";
// A save refused because the tree in memory is not the library on file (its load failed,
// or none was made).
inline constexpr const char* kLibraryNotLoadedMessage = "定式库未载入，无法保存！";
// The same refusal of a backup copy of the file and of an import into the tree.
inline constexpr const char* kLibraryNotLoadedBackupMessage = "定式库未载入，无法备份！";
inline constexpr const char* kLibraryNotLoadedImportMessage = "定式库未载入，无法添加！";

}  // namespace orv
