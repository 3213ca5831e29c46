#include "engine/runtime_library.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace orv {

// --- RuntimeNodeStore -------------------------------------------------------------------

RuntimeNodeStore::RuntimeNodeStore(std::int32_t max_id) : max_id_(max_id) {}

const RuntimeNode& RuntimeNodeStore::operator[](std::int32_t id) const {
  const RuntimeNode* node = find(id);
  if (!node) throw std::out_of_range("No runtime record " + std::to_string(id));
  return *node;
}

RuntimeNode& RuntimeNodeStore::operator[](std::int32_t id) {
  RuntimeNode* node = find(id);
  if (!node) throw std::out_of_range("No runtime record " + std::to_string(id));
  return *node;
}

RuntimeNode& RuntimeNodeStore::put(std::int32_t id) {
  if (id < 0 || id > max_id_) throw_index_error(id, 0, max_id_);
  if (RuntimeNode* held = find(id)) {
    *held = RuntimeNode{};
    return *held;
  }
  if (slots_.empty()) slots_.assign(static_cast<std::size_t>(max_id_) + 1, -1);
  slots_[static_cast<std::size_t>(id)] = static_cast<std::int32_t>(records_.size());
  return records_.emplace_back();
}

void RuntimeNodeStore::reserve(std::size_t records) { records_.reserve(records); }

void RuntimeNodeStore::clear() {
  // Gives the memory back: a cleared library should not keep tens of megabytes.
  std::vector<RuntimeNode>().swap(records_);
  std::vector<std::int32_t>().swap(slots_);
}

std::vector<std::int32_t> RuntimeNodeStore::ids() const {
  std::vector<std::int32_t> out;
  out.reserve(records_.size());
  for_each([&](std::int32_t id, const RuntimeNode&) { out.push_back(id); });
  return out;
}

// --- KeyMemberTable ---------------------------------------------------------------------

KeyMemberTable::KeyMemberTable(std::int32_t last_position)
    : ids_(static_cast<std::size_t>(last_position) + 1, -1) {}

std::int32_t& KeyMemberTable::operator[](long position) {
  if (position < 0 || position > last_position()) throw_index_error(position, 0, last_position());
  return ids_[static_cast<std::size_t>(position)];
}

std::int32_t KeyMemberTable::operator[](long position) const {
  if (position < 0 || position > last_position()) throw_index_error(position, 0, last_position());
  return ids_[static_cast<std::size_t>(position)];
}

void KeyMemberTable::clear() { std::fill(ids_.begin(), ids_.end(), -1); }

// --- KeyIndexTable ----------------------------------------------------------------------

KeyIndexTable::KeyIndexTable(std::int32_t keys_per_colour)
    : keys_per_colour_(keys_per_colour),
      entries_(2 * static_cast<std::size_t>(keys_per_colour)) {}

std::size_t KeyIndexTable::offset(long colour_index, long key) const {
  if (colour_index < 0 || colour_index > 1) throw_index_error(colour_index, 0, 1);
  if (key < 1 || key > keys_per_colour_) throw_index_error(key, 1, keys_per_colour_);
  return static_cast<std::size_t>(colour_index) * static_cast<std::size_t>(keys_per_colour_) +
         static_cast<std::size_t>(key - 1);
}

KeyIndexEntry& KeyIndexTable::operator()(long colour_index, long key) {
  return entries_[offset(colour_index, key)];
}

const KeyIndexEntry& KeyIndexTable::operator()(long colour_index, long key) const {
  return entries_[offset(colour_index, key)];
}

void KeyIndexTable::clear() { std::fill(entries_.begin(), entries_.end(), KeyIndexEntry{}); }

// --- The two libraries ------------------------------------------------------------------

RuntimeTables::RuntimeTables(const RuntimeFormat& format)
    : nodes(format.max_record_id),
      key_members(format.last_position()),
      key_index(format.keys_per_colour) {}

JosekiRuntimeState& joseki_runtime() {
  static const auto state = std::make_unique<JosekiRuntimeState>();
  return *state;
}

HalfGameRuntimeState& half_game_runtime() {
  static const auto state = std::make_unique<HalfGameRuntimeState>();
  return *state;
}

void RuntimeLibraryRef::clear() const {
  loaded = 0;
  top_id = 0;
  nodes.clear();
  key_members.clear();
  key_index.clear();
  key_counts.fill(0);
}

void RuntimeLibraryRef::install(RuntimeTables&& tables) const {
  if (tables.nodes.max_id() != nodes.max_id() ||
      tables.key_members.last_position() != key_members.last_position() ||
      tables.key_index.keys_per_colour() != key_index.keys_per_colour())
    throw std::invalid_argument("runtime tables of another library");
  nodes = std::move(tables.nodes);
  key_members = std::move(tables.key_members);
  key_index = std::move(tables.key_index);
  key_counts = tables.key_counts;
  top_id = tables.top_id;
}

RuntimeLibraryRef joseki_runtime_ref() {
  JosekiRuntimeState& s = joseki_runtime();
  return {kJosekiRuntime,      s.joseki_runtime_nodes, s.joseki_key_members, s.joseki_key_index,
          s.joseki_key_counts, s.joseki_top_id,        s.joseki_runtime_loaded};
}

RuntimeLibraryRef half_game_runtime_ref() {
  HalfGameRuntimeState& s = half_game_runtime();
  return {kHalfGameRuntime,       s.half_game_runtime_nodes, s.half_game_key_members,
          s.half_game_key_index,  s.half_game_key_counts,    s.half_game_top_id,
          s.half_game_runtime_loaded};
}

}  // namespace orv
