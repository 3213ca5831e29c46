#pragma once
// The program folder: the base of every data path (data/, go/, help/, 棋谱/, setB.dll,
// click.wav). By default the folder of the executable; tests point it at a temporary
// folder. Paths are joined with std::filesystem, never pasted together from data.

#include <filesystem>
#include <optional>
#include <string>

namespace orv {

const std::filesystem::path& program_folder();
void set_program_folder(const std::filesystem::path& folder);

// program_folder()/relative, where relative is a fixed name of the program
// ("data/JDSyxK.orv2"). Throws std::invalid_argument for an absolute path or one that
// climbs out of the program folder.
std::filesystem::path program_path(const std::filesystem::path& relative);

// True when `path` names the program's file `relative` ("data/orvqp.orv") through any
// spelling, link or doubled separator (both compared as canonical paths), so a template
// cannot be reached by another name.
bool is_program_file(const std::string& path, const std::filesystem::path& relative);

// True when path, made absolute, lies inside the program folder.
bool inside_program_folder(const std::filesystem::path& path);

// A relative name read from data (a catalogue, a list, a fixed data path) resolved inside
// `folder`, "\\" read as a separator. The data were written where names ignore case, so
// where the exact spelling is missing each component is matched without regard to ASCII
// case against the entries of the folder reached so far (the first in name order when
// several match); a component nothing matches keeps its spelling, so a missing file stays
// missing. Nothing when the name is empty or absolute, or when the result, links followed,
// is not inside the folder.
std::optional<std::filesystem::path> resolve_in_folder(const std::filesystem::path& folder,
                                                       const std::string& relative);

// resolve_in_folder on the program folder for a fixed data path ("go/go10_how_to_play_go");
// throws std::invalid_argument where resolve_in_folder gives nothing.
std::filesystem::path resolve_program_path(const std::string& relative);

// UTF-8 text of a path and back.
std::string path_text(const std::filesystem::path& path);
std::filesystem::path text_path(const std::string& utf8);

}  // namespace orv
