#pragma once
// The fuzz targets of the readers of user files. Each takes the fuzzer's bytes, feeds them
// to one reader and checks its contract (fuzz/README.md); a broken contract aborts. The
// libFuzzer programs (ORV_FUZZ) call one each; the tests replay fuzz/corpus/<name>/.

#include <cstddef>
#include <cstdint>
#include <span>

namespace orv::fuzz {

using Target = void (*)(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
  const char* name;  // also the corpus folder and the program name fuzz_<name>
  Target run;
};

void fuzz_sgf_import(const std::uint8_t* data, std::size_t size);
void fuzz_record_database(const std::uint8_t* data, std::size_t size);
void fuzz_collection(const std::uint8_t* data, std::size_t size);
void fuzz_catalogue(const std::uint8_t* data, std::size_t size);
void fuzz_joseki_library(const std::uint8_t* data, std::size_t size);
void fuzz_half_game_library(const std::uint8_t* data, std::size_t size);
void fuzz_opening_library(const std::uint8_t* data, std::size_t size);
void fuzz_pattern_codec(const std::uint8_t* data, std::size_t size);
void fuzz_settings_file(const std::uint8_t* data, std::size_t size);
void fuzz_sgf_moves(const std::uint8_t* data, std::size_t size);
void fuzz_joseki_import(const std::uint8_t* data, std::size_t size);
void fuzz_collection_import(const std::uint8_t* data, std::size_t size);
void fuzz_sgf_folder(const std::uint8_t* data, std::size_t size);
void fuzz_go_english(const std::uint8_t* data, std::size_t size);
void fuzz_net_course(const std::uint8_t* data, std::size_t size);
void fuzz_settings_bytes(const std::uint8_t* data, std::size_t size);
void fuzz_runtime_library(const std::uint8_t* data, std::size_t size);
void fuzz_opening_import(const std::uint8_t* data, std::size_t size);
void fuzz_sgf_charset(const std::uint8_t* data, std::size_t size);
void fuzz_sgf_value_walk(const std::uint8_t* data, std::size_t size);

std::span<const NamedTarget> all_targets();

}  // namespace orv::fuzz
