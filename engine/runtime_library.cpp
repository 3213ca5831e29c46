/*
 * Keeps the runtime libraries in memory: a sparse record store keyed by id with a shared child
 * pool, the member list, the key index, the two library singletons and the match index. Records
 * come in through put or put_record. These append to records_ or fill a place kept earlier by
 * reserve_places, and slots_ maps each id to its place. install checks that the tables belong to
 * this library and lays the records out in member-list order with arrange. It then moves the
 * tables into the library's state and builds the match index from them last, so the index always
 * reflects the installed tables. node turns a compact record back into the full grid form.
 */
#include "engine/runtime_library.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace orv {

// --- RuntimeNodeStore -------------------------------------------------------------------

namespace {

// The fields RuntimeNode and RuntimeRecord share by name, from one to the other.
template <typename From, typename To>
void copy_plain_fields(const From& from, To& to) {
  // Only fields with the same name on both sides are copied here. Each caller converts the
  // children, the position and first_child itself, because the two types hold them differently.
  to.FF = from.FF;
  to.QQ = from.QQ;
  to.TS = from.TS;
  to.PS = from.PS;
  to.JJD = from.JJD;
  to.ZS = from.ZS;
  to.NEXTHB = from.NEXTHB;
  to.QX = from.QX;
  to.QY = from.QY;
  to.XCD = from.XCD;
  to.YCD = from.YCD;
  to.BIG = from.BIG;
}

}  // namespace

RuntimeNodeStore::RuntimeNodeStore(std::int32_t max_id) : max_id_(max_id) {}

const RuntimeRecord& RuntimeNodeStore::operator[](std::int32_t id) const {
  const RuntimeRecord* record = find(id);
  if (!record) throw std::out_of_range("No runtime record " + std::to_string(id));
  return *record;
}

RuntimeNode RuntimeNodeStore::node(std::int32_t id) const {
  const RuntimeRecord& r = (*this)[id];
  RuntimeNode n;
  copy_plain_fields(r, n);
  const RuntimeChild* kids = children(r);
  // A record's children sit in one run of the pool from first_child, so child k of the node is
  // entry k - 1 of that run.
  for (long k = 1; k <= r.ZS; ++k) {
    n.ZZ[k] = kids[k - 1].move;
    n.ZZCC[k] = kids[k - 1].id;
  }
  // Only x and y in 1..19 are written: the masks hold no ring points, so the grid's ring is left
  // as RuntimeNode gives it.
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) n.QPXY[x][y] = r.QPXY.at(x, y);
  return n;
}

bool RuntimeNodeStore::all_children_held() const {
  // One pass through the pool in memory order, instead of visiting every record.
  for (const RuntimeChild& child : child_pool_)
    if (!contains(child.id)) return false;
  return true;
}

void RuntimeNodeStore::put(std::int32_t id, const RuntimeNode& node) {
  // Both checks run before put_record, so a rejected node leaves the store unchanged.
  if (node.ZS < 0 || node.ZS > kMaxRuntimeChildren)
    throw std::invalid_argument("child count " + std::to_string(node.ZS) + " outside 0..40");
  RuntimeRecord r;
  copy_plain_fields(node, r);
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      const int colour = node.QPXY[x][y];
      if (colour < -1 || colour > 1)
        throw std::invalid_argument("colour " + std::to_string(colour) + " at (" +
                                    std::to_string(x) + ", " + std::to_string(y) + ")");
      r.QPXY.set(x, y, colour);
    }
  // A fixed buffer of 40 entries; put_record reads only the first ZS of them.
  std::array<RuntimeChild, kMaxRuntimeChildren> kids{};
  for (long k = 1; k <= node.ZS; ++k)
    kids[static_cast<std::size_t>(k - 1)] = RuntimeChild{node.ZZ[k], node.ZZCC[k]};
  put_record(id, r, kids.data());
}

RuntimeRecord& RuntimeNodeStore::put_record(std::int32_t id, const RuntimeRecord& record,
                                            const RuntimeChild* kids) {
  if (id < 0 || id > max_id_) throw_index_error(id, 0, max_id_);
  // Precondition: record.ZS must be in 0..40 and kids must hold that many entries. put checks
  // this, put_record does not.
  const auto count = static_cast<std::size_t>(record.ZS);
  const std::int32_t held_slot = slot_of(id);
  RuntimeRecord* held =
      held_slot < 0 ? nullptr : &records_[static_cast<std::size_t>(held_slot)];
  // A replaced record keeps its run of the pool when the new children fit in it or the run
  // ends the pool; otherwise its children start a new run at the end.
  std::size_t first = child_pool_.size();
  if (held) {
    const auto old_first = static_cast<std::size_t>(held->first_child);
    const auto old_count = static_cast<std::size_t>(held->ZS);
    // Example: a record holds 3 children at pool 10..12. Replaced with 2 children, it reuses
    // 10..11 and entry 12 stays behind. Replaced with 5 while its run ends a pool of size 13, the
    // pool grows to 15 and the run stays at 10. Otherwise a new run of 5 is appended at the pool's
    // end.
    if (count <= old_count) {
      first = old_first;
    } else if (old_first + old_count == child_pool_.size()) {
      first = old_first;
      child_pool_.resize(old_first + count);
    }
  }
  // Reached for a new record or for a grown run that could not stay in place. With count 0 nothing
  // is appended and first_child points at the pool's end.
  if (first == child_pool_.size()) child_pool_.resize(first + count);
  std::copy(kids, kids + count, child_pool_.begin() + static_cast<std::ptrdiff_t>(first));
  if (!held) {
    // slots_ is made at the first record, with max_id + 1 entries of -1, so an empty store costs
    // nothing.
    if (slots_.empty()) slots_.assign(static_cast<std::size_t>(max_id_) + 1, -1);
    // A kept place already exists in records_, because reserve_places resized it. The record is
    // written there instead of appended, and the kept place is released so that slots_ alone finds
    // the id from now on.
    std::int32_t place = reserved_.empty() ? -1 : reserved_[static_cast<std::size_t>(id)];
    if (place >= 0) {
      reserved_[static_cast<std::size_t>(id)] = -1;
      held = &records_[static_cast<std::size_t>(place)];
      *held = record;
    } else {
      place = static_cast<std::int32_t>(records_.size());
      held = &records_.emplace_back(record);
    }
    slots_[static_cast<std::size_t>(id)] = place;
    // held_ counts a kept place only now, when its record arrives.
    ++held_;
  } else {
    *held = record;
  }
  // Set after the record is copied in, because the caller's record carries its own first_child,
  // which would overwrite it.
  held->first_child = static_cast<std::int32_t>(first);
  return *held;
}

void RuntimeNodeStore::reserve(std::size_t records, std::size_t children) {
  records_.reserve(records);
  child_pool_.reserve(children);
}

void RuntimeNodeStore::reserve_places(std::span<const std::int32_t> order,
                                      std::size_t records, std::size_t children) {
  // Places are indexes into records_, so numbering them from 0 is only right while the store is
  // empty.
  if (!records_.empty() || held_ != 0) throw std::logic_error("places kept in a store in use");
  reserve(records, children);
  reserved_.assign(static_cast<std::size_t>(max_id_) + 1, -1);
  std::int32_t places = 0;
  for (const std::int32_t id : order) {
    // Out-of-range ids and repeats are skipped, so an id's first appearance decides its place.
    // Example: order -1, 7, 3, 7 gives id 7 place 0 and id 3 place 1, and records_ gets 2 default
    // records.
    if (id < 0 || id > max_id_ || reserved_[static_cast<std::size_t>(id)] >= 0) continue;
    reserved_[static_cast<std::size_t>(id)] = places++;
  }
  records_.resize(static_cast<std::size_t>(places));
}

bool RuntimeNodeStore::arranged(std::span<const std::int32_t> order) const {
  // The slots, met in the order arrange would place them, must read 0, 1, 2, ...: a slot
  // below the next one was met already (a repeat); one above it, or a place that holds no
  // record, means records must move.
  const std::size_t n = records_.size();
  std::size_t next = 0;
  for (const std::int32_t id : order) {
    const std::int32_t slot = slot_of(id);
    if (slot < 0 || static_cast<std::size_t>(slot) < next) continue;
    if (static_cast<std::size_t>(slot) != next) return false;
    ++next;
  }
  // The second pass visits slots_ in increasing id, like arrange's second placing loop. Slots
  // below named were already met through order.
  const std::size_t named = next;
  for (const std::int32_t slot : slots_) {
    if (slot < 0 || static_cast<std::size_t>(slot) < named) continue;
    if (static_cast<std::size_t>(slot) != next) return false;
    ++next;
  }
  // Only equal to n when no kept place stayed empty: such a place is in records_ but no id's slot
  // names it.
  return next == n;
}

void RuntimeNodeStore::arrange(std::span<const std::int32_t> order) {
  // Kept places are no longer needed after this call: either nothing moves, or arrange drops the
  // places that stayed empty.
  decltype(reserved_)().swap(reserved_);
  // A load that kept the places of `order` ahead usually has nothing to move: then no
  // table by slot is made at all.
  if (arranged(order)) return;
  const std::size_t n = records_.size();
  // Each held id's old slot is filled; slots that stay -1 are kept places no record came to.
  std::vector<std::int32_t> id_at(n, -1);  // old slot -> id; -1 a place never filled
  for_each([&](std::int32_t id, const RuntimeRecord&) {
    id_at[static_cast<std::size_t>(slots_[static_cast<std::size_t>(id)])] = id;
  });
  std::vector<std::int32_t> source;  // new slot -> old slot
  source.reserve(held_);
  std::vector<bool> placed(n, false);
  const auto place = [&](std::int32_t id) {
    const std::int32_t slot = slot_of(id);
    if (slot < 0 || placed[static_cast<std::size_t>(slot)]) return;
    placed[static_cast<std::size_t>(slot)] = true;
    source.push_back(slot);
  };
  for (const std::int32_t id : order) place(id);
  // Next come all held ids in increasing id that order did not place; ids without a record give
  // slot -1 and are skipped.
  for (std::size_t id = 0; id < slots_.size(); ++id) place(static_cast<std::int32_t>(id));
  const auto new_slot = [&](std::size_t i) {
    slots_[static_cast<std::size_t>(id_at[static_cast<std::size_t>(source[i])])] =
        static_cast<std::int32_t>(i);
  };
  // source is shorter than n only when some kept place never received its record.
  if (source.size() != n) {
    // Places kept for ids that never came: the records are copied into their order.
    decltype(records_) arranged;
    arranged.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
      arranged.push_back(records_[static_cast<std::size_t>(source[i])]);
      new_slot(i);
    }
    records_.swap(arranged);
    return;
  }
  bool in_order = true;
  // When source is the identity, every record already stands in its place.
  for (std::size_t i = 0; i < n && in_order; ++i) in_order = source[i] == static_cast<std::int32_t>(i);
  if (in_order) return;
  // Follows each cycle of the permutation, moving every record once.
  std::vector<bool> done(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (done[i]) continue;
    // Example: source = 2, 0, 1. Record 0 is saved; slot 0 takes old 2, slot 2 takes old 1, and
    // slot 1 takes the saved record because source[1] is 0. The result is new 0, 1, 2 = old 2, 0,
    // 1.
    const RuntimeRecord first = records_[i];
    std::size_t j = i;
    for (;;) {
      done[j] = true;
      const auto k = static_cast<std::size_t>(source[j]);
      if (k == i) {
        records_[j] = first;
        break;
      }
      records_[j] = records_[k];
      j = k;
    }
  }
  // id_at stays indexed by old slot and is never rewritten, so each id's new slot can be read from
  // source after the moves.
  for (std::size_t i = 0; i < n; ++i) new_slot(i);
}

void RuntimeNodeStore::clear() {
  // Gives the memory back: a cleared library should not keep tens of megabytes.
  decltype(records_)().swap(records_);
  decltype(child_pool_)().swap(child_pool_);
  decltype(slots_)().swap(slots_);
  decltype(reserved_)().swap(reserved_);
  held_ = 0;
}

std::vector<std::int32_t> RuntimeNodeStore::ids() const {
  std::vector<std::int32_t> out;
  out.reserve(records_.size());
  for_each([&](std::int32_t id, const RuntimeRecord&) { out.push_back(id); });
  return out;
}

// --- KeyMemberTable ---------------------------------------------------------------------

KeyMemberTable::KeyMemberTable(std::int32_t last_position)
    : ids_(static_cast<std::size_t>(last_position) + 1, -1) {}

// Position 0 exists and is bounds-checked, but the member list itself uses positions 1..N.
std::int32_t& KeyMemberTable::operator[](long position) {
  if (position < 0 || position > last_position()) throw_index_error(position, 0, last_position());
  return ids_[static_cast<std::size_t>(position)];
}

std::int32_t KeyMemberTable::operator[](long position) const {
  if (position < 0 || position > last_position()) throw_index_error(position, 0, last_position());
  return ids_[static_cast<std::size_t>(position)];
}

// Every entry becomes -1 and the size is kept, so the table still has room for its format's
// positions.
void KeyMemberTable::clear() { std::fill(ids_.begin(), ids_.end(), -1); }

// --- KeyIndexTable ----------------------------------------------------------------------

KeyIndexTable::KeyIndexTable(std::int32_t keys_per_colour)
    : keys_per_colour_(keys_per_colour),
      entries_(2 * static_cast<std::size_t>(keys_per_colour)) {}

// Black-to-move keys fill entries 0..k-1 and white-to-move keys fill k..2k-1. Example: with 4000
// keys per colour, colour 1 key 1 gives offset 4000.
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
  // Made on the first call and owned by the static for the rest of the program, so references to
  // the state stay valid.
  static const auto state = std::make_unique<JosekiRuntimeState>();
  return *state;
}

HalfGameRuntimeState& half_game_runtime() {
  static const auto state = std::make_unique<HalfGameRuntimeState>();
  return *state;
}

// --- Match index ------------------------------------------------------------------------

namespace {

// An 8 by 8 corner gives 64 points, one bit each in a uint64_t.
constexpr int kSignatureSide = 8;

// 3 to the power key_length: 19683 codes for the corner library's 9 points, 6561 for the half-game
// library's 8.
std::int32_t key_code_count(int key_length) {
  std::int32_t n = 1;
  for (int i = 0; i < key_length; ++i) n *= 3;
  return n;
}

void build_match_index(const RuntimeLibraryRef& lib) {
  RuntimeMatchIndex& index = lib.match_index;
  for (int c = 0; c <= 1; ++c) {
    std::vector<std::int32_t>& numbers = index.key_numbers[c];
    numbers.assign(static_cast<std::size_t>(key_code_count(lib.format.key_length)), 0);
    // Key counts above the table's capacity are cut to it, so the index never reads past the key
    // table.
    const std::int32_t keys = std::min(lib.key_counts[c], lib.key_index.keys_per_colour());
    for (std::int32_t v = keys; v >= 1; --v) {  // the first of equal texts stays
      const std::int32_t code = key_code(lib.key_index(c, v).TZ, lib.format.key_length);
      // Texts of the wrong length or with other characters give -1 and are left out; 0 in numbers
      // means no key.
      if (code >= 0) numbers[static_cast<std::size_t>(code)] = v;
    }
  }
  // Each signature is written once, as it is appended to fresh memory.
  index.members.clear();
  // One entry for each position 0..last_position, including unused ones, so members can be indexed
  // directly by position.
  index.members.reserve(static_cast<std::size_t>(lib.key_members.last_position()) + 1);
  for (std::int32_t p = 0; p <= lib.key_members.last_position(); ++p) {
    const std::int32_t id = lib.key_members[p];
    const RuntimeRecord* record = lib.nodes.find(id);
    // A -1 entry, or an id without a record, still gets an entry, with empty masks and held false.
    MemberSignature m = record ? corner_signature(record->QPXY) : MemberSignature{};
    m.id = id;
    if (record) {
      m.held = true;
      m.big = record->BIG == 1;
      m.QX = record->QX;
      m.QY = record->QY;
    }
    index.members.push_back(m);
  }
}

}  // namespace

MemberSignature corner_signature(const PositionMasks& position) {
  MemberSignature m;
  for (int x = 1; x <= kSignatureSide; ++x) {
    const PositionMasks::Column& c = position.column(x);
    const int shift = kSignatureSide * (x - 1);
    // Bits y 1..8 of column x are shifted down to 0..7 and placed in byte x - 1. Example: a black
    // stone at (2, 3) sets bit 8 + 2 = 10.
    m.black |= static_cast<std::uint64_t>(c.black >> 1 & 0xffu) << shift;
    m.white |= static_cast<std::uint64_t>(c.white >> 1 & 0xffu) << shift;
  }
  return m;
}

std::uint64_t corner_signature_square(int n) {
  n = std::clamp(n, 0, kSignatureSide);
  // Example n = 2: column is 0b11, so square is 0b11 | 0b11 << 8 = 0x0303, the points with x and y
  // in 1..2.
  const std::uint64_t column = (std::uint64_t{1} << n) - 1;
  std::uint64_t square = 0;
  for (int x = 0; x < n; ++x) square |= column << (kSignatureSide * x);
  return square;
}

std::int32_t key_code(std::string_view text, int key_length) {
  if (text.size() != static_cast<std::size_t>(key_length)) return -1;
  std::int32_t code = 0;
  std::int32_t digit = 1;
  for (const char c : text) {
    if (c < '0' || c > '2') return -1;
    // Example for key length 3: the text "120" gives 1·1 + 2·3 + 0·9 = 7. Nine digits stay below
    // 19683, well within int32.
    code += (c - '0') * digit;
    digit *= 3;
  }
  return code;
}

void RuntimeLibraryRef::clear() const {
  loaded = 0;
  top_id = 0;
  nodes.clear();
  key_members.clear();
  key_index.clear();
  key_counts.fill(0);
  // Assigning a fresh index empties both key-number tables and the member signatures.
  match_index = RuntimeMatchIndex{};
}

void RuntimeLibraryRef::install(RuntimeTables&& tables) const {
  // All three capacities must match this library's own, so tables made for the other format are
  // refused before anything changes.
  if (tables.nodes.max_id() != nodes.max_id() ||
      tables.key_members.last_position() != key_members.last_position() ||
      tables.key_index.keys_per_colour() != key_index.keys_per_colour())
    throw std::invalid_argument("runtime tables of another library");
  // Done before the move, so the records already sit in member-list order. The -1 entries are
  // skipped by the store.
  tables.nodes.arrange(tables.key_members.entries());
  nodes = std::move(tables.nodes);
  key_members = std::move(tables.key_members);
  key_index = std::move(tables.key_index);
  // key_counts and top_id are copied, because the other tables are moved.
  key_counts = tables.key_counts;
  top_id = tables.top_id;
  // Built last, so it reads the tables now held by the library.
  build_match_index(*this);
}

RuntimeLibraryRef joseki_runtime_ref() {
  JosekiRuntimeState& s = joseki_runtime();
  // The ref holds references into the singleton state, so it may be kept as long as the program
  // runs.
  return {kJosekiRuntime,      s.joseki_runtime_nodes, s.joseki_key_members, s.joseki_key_index,
          s.joseki_key_counts, s.joseki_top_id,        s.joseki_runtime_loaded,
          s.joseki_match_index};
}

RuntimeLibraryRef half_game_runtime_ref() {
  HalfGameRuntimeState& s = half_game_runtime();
  return {kHalfGameRuntime,       s.half_game_runtime_nodes, s.half_game_key_members,
          s.half_game_key_index,  s.half_game_key_counts,    s.half_game_top_id,
          s.half_game_runtime_loaded, s.half_game_match_index};
}

}  // namespace orv
