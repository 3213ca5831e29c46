/*
 * Adapts the program's global course, collection, opening and library-tree stores to the
 * StudyListSource interface that the language switch reads. Each method reads its store at the
 * moment it is called, so the switch sees whatever is loaded when it runs; nothing is copied or
 * cached here. program_study_lists hands out one function-local static instance by reference. That
 * instance is created on the first call and lives for the rest of the run.
 */
#include "app/study_lists.h"

#include "engine/design_tree.h"
#include "libraries/openings/opening_library.h"
#include "records/collection_lists.h"
#include "records/course_catalogue.h"
#include "study/courses.h"

namespace orv {
namespace {

// Both overloads build one BilingualText, taking the entry's name and name_en, or a node's SM and
// SMEN, in that order.
BilingualText names_of(const CourseEntry& entry) { return {entry.name, entry.name_en}; }
BilingualText names_of(const DesignNode& node) { return {node.SM, node.SMEN}; }

class ProgramStudyLists final : public StudyListSource {
 public:
  std::int16_t net_course_count() const override { return net_course_state().net_course_count; }
  BilingualText net_course(std::int16_t i) const override {
    // Indexes go straight into the lists with no range check. Callers must keep i below the
    // matching count.
    return names_of(net_course_state().net_course_list[i]);
  }
  std::int16_t net_lesson_count() const override { return net_course_state().net_lesson_count; }
  // The switch counts the lessons from 0; the lesson list from 1.
  BilingualText net_lesson(std::int16_t i) const override {
    // With this shift, switch index 0 reads net_lesson_list[1], and index 4 reads
    // net_lesson_list[5].
    return names_of(net_course_state().net_lesson_list[i + 1]);
  }
  std::int16_t course_name_count() const override { return course_lists().course_name_count; }
  BilingualText course_name(std::int16_t i) const override {
    return names_of(course_lists().course_names[i]);
  }
  std::int16_t lesson_count() const override { return course_lists().lesson_count; }
  BilingualText lesson(std::int16_t i) const override {
    return names_of(course_lists().lesson_list[i]);
  }
  std::int16_t collection_count() const override { return collection_lists().collection_count; }
  std::int16_t collection_page_offset() const override {
    return collection_lists().collection_page_offset;
  }
  std::string collection_name(std::int16_t i) const override {
    return collection_lists().collection_names[i];
  }
  std::int16_t opening_name_count() const override { return opening_library().opening_name_count; }
  BilingualText opening_name(std::int16_t i) const override {
    // Opening names are not a CourseEntry or a DesignNode, so SM and SMEN are copied here
    // directly.
    const OpeningName& name = opening_library().opening_names[i];
    return {name.SM, name.SMEN};
  }
  // node is an index into the opening node array, and it is 32 bits wide, unlike the 16-bit list
  // indexes.
  BilingualText opening_comment(std::int32_t node) const override {
    const OpeningNode& n = opening_library().opening_nodes[node];
    return {n.SM, n.SMEN};
  }
  BilingualText joseki_comment(std::int32_t node) const override {
    // The joseki and half-game comments both come from design-tree nodes, so they share the
    // DesignNode overload of names_of.
    return names_of(joseki_design_tree().joseki_design_nodes[node]);
  }
  BilingualText half_game_comment(std::int32_t node) const override {
    return names_of(half_game_design_tree().half_game_design_nodes[node]);
  }
};

}  // namespace

const StudyListSource& program_study_lists() {
  static const ProgramStudyLists lists;
  return lists;
}

}  // namespace orv
