#pragma once
// The runtime libraries in memory: the corner-joseki library (read by the corner-joseki
// matcher) and the half-game library (read by the half-game matcher). Both are filled by
// their loader (runtime_loader.h) or rewritten by their builder, and hold:
//   *_runtime_nodes  the records by id (the design node's id, 0..320000 or 0..32000);
//                    stored sparsely and compactly: only ids in use take memory
//   *_key_members    the DH list: positions 1..N holding record ids, grouped in key runs
//   *_key_index      (colour index 0 black to move / 1 white to move, key 1..capacity):
//                    the key text TZ, the run length SM and its first position DHS
//   *_key_counts     [0] keys with black to move, [1] with white to move
//   *_top_id         the highest record id of the library (ZSM)
//   *_runtime_loaded -1 while a library is loaded, 0 otherwise; the matchers run only then
//
// A loaded library is consistent: every key 1..count has a run inside the member list,
// every id of a run and every child id 1..ZS of a record names a record of the library.
// A builder that installs tables keeps the same rules.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/large_block_allocator.h"
#include "engine/runtime_format.h"

namespace orv {

// A record as builders and tests make it: every field at hand, the position as a grid.
// The library stores it compactly (RuntimeRecord) and gives it back whole with node().
struct RuntimeNode {
  std::int32_t FF = -1;  // parent record id; -2 for the root
  std::int16_t QQ = 0;   // stage, copied from the design node
  std::int16_t TS = 0;   // assessment; the matchers test its sign
  std::int16_t PS = 0;   // 1: never proposed as a continuation
  std::int16_t JJD = 0;  // urgency class
  std::int16_t ZS = 0;   // number of children, 0..40
  ChildMoves ZZ;         // child moves, entries 1..ZS; (0, 0) a pass
  ChildIds ZZCC;         // child record ids, entries 1..ZS
  RuntimePosition QPXY;  // the position after the record's move: 1 black, -1 white, 0 empty
  std::int16_t NEXTHB = 0;  // colour to move in QPXY: 1 black, -1 white
  std::int16_t QX = 0;      // the move that led here; (0, 0) for a pass and the root
  std::int16_t QY = 0;
  std::int16_t XCD = 0;  // 1: the move may be shifted along the edge y = 1
  std::int16_t YCD = 0;  // 1: the move may be shifted along the edge x = 1
  std::int16_t BIG = 0;  // corner joseki: matched only in the large window
};

// One child of a stored record: its move ((0, 0) a pass) and its record id.
struct RuntimeChild {
  PointXY move;
  std::int32_t id = 0;
  friend bool operator==(const RuntimeChild&, const RuntimeChild&) = default;
};

// A record as the library holds it: the fields of RuntimeNode, the position as bit masks
// and the children 1..ZS in the store's shared child pool (RuntimeNodeStore::children).
// 184 bytes instead of RuntimeNode's 800: a full corner library of 320,001 records takes
// under 60 MB.
struct RuntimeRecord {
  std::int32_t FF = -1;
  std::int32_t first_child = 0;  // position of child 1 in the store's pool
  std::int16_t QQ = 0;
  std::int16_t TS = 0;
  std::int16_t PS = 0;
  std::int16_t JJD = 0;
  std::int16_t ZS = 0;
  std::int16_t NEXTHB = 0;
  std::int16_t QX = 0;
  std::int16_t QY = 0;
  std::int16_t XCD = 0;
  std::int16_t YCD = 0;
  std::int16_t BIG = 0;
  PositionMasks QPXY;
};

struct KeyIndexEntry {
  std::string TZ;          // the position key
  std::int16_t SM = 0;     // records with this key and colour to move
  std::int32_t DHS = 0;    // first member position of the key's run
};

// Records by id, 0..max_id; only the ids in use take memory.
class RuntimeNodeStore {
 public:
  explicit RuntimeNodeStore(std::int32_t max_id);

  std::int32_t max_id() const { return max_id_; }
  std::size_t size() const { return held_; }
  bool empty() const { return held_ == 0; }
  bool contains(std::int32_t id) const { return slot_of(id) >= 0; }
  // nullptr when the library holds no record of that id.
  const RuntimeRecord* find(std::int32_t id) const {
    const std::int32_t slot = slot_of(id);
    return slot < 0 ? nullptr : &records_[static_cast<std::size_t>(slot)];
  }
  // Throws std::out_of_range when the library holds no record of that id.
  const RuntimeRecord& operator[](std::int32_t id) const;
  // The children 1..ZS of a record of this store, at [0 .. ZS - 1].
  const RuntimeChild* children(const RuntimeRecord& record) const {
    return child_pool_.data() + record.first_child;
  }
  // True when every child entry the store keeps names a record it holds: then so do the
  // children 1..ZS of each record. (Entries left over from replaced records count too, so
  // false means only that some record may name a missing child.)
  bool all_children_held() const;
  // The record of id in full. Throws std::out_of_range when the library holds none.
  RuntimeNode node(std::int32_t id) const;

  // Stores the record under id (added, or replacing the one held). Throws
  // std::out_of_range for an id outside 0..max_id and std::invalid_argument for a child
  // count outside 0..40 or a position colour other than 1, -1 and 0.
  void put(std::int32_t id, const RuntimeNode& node);
  // The same from the parts a loader reads: the children as `count` (move, id) pairs.
  RuntimeRecord& put_record(std::int32_t id, const RuntimeRecord& record,
                            const RuntimeChild* children);
  void reserve(std::size_t records, std::size_t children);
  // Prepares an empty store for records that come in any order (a load): the ids of
  // `order` (first appearance; ids outside 0..max_id passed over) take the first places
  // in memory in that order as they are put, the others follow as they come, so that
  // arrange(order) has nothing left to move. Places whose id never comes are dropped by
  // arrange.
  void reserve_places(std::span<const std::int32_t> order, std::size_t records,
                      std::size_t children);
  void reserve_places(const std::vector<std::int32_t>& order, std::size_t records,
                      std::size_t children) {
    reserve_places(std::span<const std::int32_t>(order), records, children);
  }
  // Lays the records out in memory in the order of `order` (ids; those the store does not
  // hold and repeats are passed over), the records it does not name after them in
  // increasing id. Nothing else changes: a matcher walking a key's run then reads memory
  // in order.
  void arrange(std::span<const std::int32_t> order);
  void arrange(const std::vector<std::int32_t>& order) {
    arrange(std::span<const std::int32_t>(order));
  }
  void clear();
  // The ids in use, in increasing order.
  std::vector<std::int32_t> ids() const;
  // Every record with its id, in increasing order of id.
  template <typename F>
  void for_each(F&& visit) const {
    for (std::size_t id = 0; id < slots_.size(); ++id)
      if (slots_[id] >= 0)
        visit(static_cast<std::int32_t>(id), records_[static_cast<std::size_t>(slots_[id])]);
  }
  // Bytes held by the records and the child pool.
  std::size_t memory_bytes() const {
    return records_.capacity() * sizeof(RuntimeRecord) +
           child_pool_.capacity() * sizeof(RuntimeChild) + slots_.capacity() * sizeof(std::int32_t);
  }

 private:
  // True when arrange(order) would leave every record where it is.
  bool arranged(std::span<const std::int32_t> order) const;
  std::int32_t slot_of(std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < slots_.size()
               ? slots_[static_cast<std::size_t>(id)]
               : -1;
  }

  std::int32_t max_id_;
  std::vector<RuntimeRecord, LargeBlockAllocator<RuntimeRecord>> records_;
  // Children of every record, each record's in one run.
  std::vector<RuntimeChild, LargeBlockAllocator<RuntimeChild>> child_pool_;
  // Index into records_ by id, -1 for an id without a record: a lookup is one read. Sized
  // 0..max_id at the first put, so an empty store costs nothing.
  std::vector<std::int32_t, LargeBlockAllocator<std::int32_t>> slots_;
  // By id, the place of records_ kept for it by reserve_places until it comes; -1 none.
  // Empty when no place is kept.
  std::vector<std::int32_t, LargeBlockAllocator<std::int32_t>> reserved_;
  std::size_t held_ = 0;  // records held: records_ less the places still kept
};

// The member list, positions 0..last_position; a position without a record holds -1.
class KeyMemberTable {
 public:
  explicit KeyMemberTable(std::int32_t last_position);
  std::int32_t last_position() const { return static_cast<std::int32_t>(ids_.size()) - 1; }
  // Throws std::out_of_range outside 0..last_position.
  std::int32_t& operator[](long position);
  std::int32_t operator[](long position) const;
  // The entries of positions 0..last_position in position order, -1 where none: the order
  // in which an installed library lays its records out (the store passes over the -1s).
  std::span<const std::int32_t> entries() const { return ids_; }
  void clear();

 private:
  std::vector<std::int32_t, LargeBlockAllocator<std::int32_t>> ids_;
};

// Key entries (colour index 0..1, key 1..keys_per_colour).
class KeyIndexTable {
 public:
  explicit KeyIndexTable(std::int32_t keys_per_colour);
  std::int32_t keys_per_colour() const { return keys_per_colour_; }
  // Throws std::out_of_range outside its bounds.
  KeyIndexEntry& operator()(long colour_index, long key);
  const KeyIndexEntry& operator()(long colour_index, long key) const;
  void clear();

 private:
  std::size_t offset(long colour_index, long key) const;
  std::int32_t keys_per_colour_;
  std::vector<KeyIndexEntry> entries_;
};

using KeyCounts = BoundedArray<std::int32_t, 0, 1>;

// What a matcher reads of a member of a key run before it reads the record: the record's
// stones on the corner's points x 1..8, y 1..8 (bit 8(x - 1) + (y - 1)), its move and its
// BIG flag. A record that differs from the board there cannot match a window that holds
// those points, so a long run is mostly passed over without touching its records.
struct MemberSignature {
  std::uint64_t black = 0;
  std::uint64_t white = 0;
  std::int32_t id = -1;  // the member list's entry; -1 none
  bool held = false;     // the library holds a record of that id
  bool big = false;
  std::int16_t QX = 0;
  std::int16_t QY = 0;
};

// The signature's points of a position, as records hold them.
MemberSignature corner_signature(const PositionMasks& position);
// The signature's points x 1..n, y 1..n (n 0..8).
std::uint64_t corner_signature_square(int n);

// Lookups made from a library's tables when they are installed, so that the matchers
// neither scan the key list nor touch records they cannot use.
struct RuntimeMatchIndex {
  // By colour index and key code (the key's digits read in base 3): the first key number
  // whose text is that key, 0 none.
  std::vector<std::int32_t> key_numbers[2];
  // By member position, 0..last_position: the signature of the record listed there (some
  // 10 MB at full size, filled once as a library is installed).
  std::vector<MemberSignature, LargeBlockAllocator<MemberSignature>> members;
};

// The key text's code for RuntimeMatchIndex::key_numbers: its characters '0'..'2' read as
// base-3 digits, the first the lowest; -1 for a text of another length or character.
std::int32_t key_code(std::string_view text, int key_length);

// One library's tables as a loader reads them or a builder makes them, before they are
// installed in the library's state.
struct RuntimeTables {
  explicit RuntimeTables(const RuntimeFormat& format);
  RuntimeNodeStore nodes;
  KeyMemberTable key_members;
  KeyIndexTable key_index;
  KeyCounts key_counts{};
  std::int32_t top_id = 0;
};

struct JosekiRuntimeState {
  RuntimeNodeStore joseki_runtime_nodes{kJosekiRuntime.max_record_id};
  KeyMemberTable joseki_key_members{kJosekiRuntime.last_position()};
  KeyIndexTable joseki_key_index{kJosekiRuntime.keys_per_colour};
  KeyCounts joseki_key_counts{};
  std::int32_t joseki_top_id = 0;
  std::int16_t joseki_runtime_loaded = 0;
  RuntimeMatchIndex joseki_match_index;
};

struct HalfGameRuntimeState {
  RuntimeNodeStore half_game_runtime_nodes{kHalfGameRuntime.max_record_id};
  KeyMemberTable half_game_key_members{kHalfGameRuntime.last_position()};
  KeyIndexTable half_game_key_index{kHalfGameRuntime.keys_per_colour};
  KeyCounts half_game_key_counts{};
  std::int32_t half_game_top_id = 0;
  std::int16_t half_game_runtime_loaded = 0;
  RuntimeMatchIndex half_game_match_index;
};

JosekiRuntimeState& joseki_runtime();
HalfGameRuntimeState& half_game_runtime();

// One library's state seen through the shared names, for the code both libraries share.
struct RuntimeLibraryRef {
  const RuntimeFormat& format;
  RuntimeNodeStore& nodes;
  KeyMemberTable& key_members;
  KeyIndexTable& key_index;
  KeyCounts& key_counts;
  std::int32_t& top_id;
  std::int16_t& loaded;
  RuntimeMatchIndex& match_index;

  // Empties every table, sets the top id and the loaded flag to 0.
  void clear() const;
  // Replaces the tables and the top id and makes the match index from them; the loaded
  // flag keeps its value. The records are laid out in the order of the member list.
  void install(RuntimeTables&& tables) const;
};

RuntimeLibraryRef joseki_runtime_ref();
RuntimeLibraryRef half_game_runtime_ref();

}  // namespace orv
