// Stages the program folder beside the executables: the folders the program reads and
// writes, the empty template databases made from the schemas in code, a short click
// sound generated here (nothing binary is kept in the source tree), and the help pages
// copied from the source tree's help/ folder.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/program_folder.h"
#include "app/templates.h"

namespace fs = std::filesystem;

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 40 ms wooden click: a damped 1.8 kHz tone with a little noise at its onset.
void write_click(const fs::path& path) {
  const int rate = 22050;
  const int samples = rate * 40 / 1000;
  std::vector<std::int16_t> data(samples);
  std::uint32_t noise = 12345;
  for (int i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / rate;
    noise = noise * 1103515245u + 12345u;
    const double n = (static_cast<double>((noise >> 16) & 0x7FFF) / 16384.0 - 1.0) * std::exp(-t * 900);
    const double tone = std::sin(2 * M_PI * 1800 * t) * std::exp(-t * 160);
    data[i] = static_cast<std::int16_t>(std::lround((0.7 * tone + 0.3 * n) * 20000));
  }
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, samples * 2);
  out.write(reinterpret_cast<const char*>(data.data()), samples * 2);
}

// Copies the help pages that are new or changed since the last staging.
void copy_help_pages(const fs::path& source, const fs::path& target) {
  fs::copy(source, target,
           fs::copy_options::recursive | fs::copy_options::update_existing);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: orv_stage <program folder> [<help pages folder>]\n");
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    for (const char* sub : {"data", "go", "help"}) fs::create_directories(folder / sub);
    fs::create_directories(folder / orv::text_path("棋谱"));
    if (!fs::exists(folder / "click.wav")) write_click(folder / "click.wav");
    if (argc == 3) copy_help_pages(argv[2], folder / "help");
    orv::set_program_folder(folder);
    orv::ensure_all_templates();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orv_stage: %s\n", e.what());
    return 1;
  }
  return 0;
}
