#include "app/study_lists.h"

#include "records/collection_lists.h"
#include "records/course_catalogue.h"
#include "study/courses.h"

namespace orv {
namespace {

BilingualText names_of(const CourseEntry& entry) { return {entry.name, entry.name_en}; }

class ProgramStudyLists final : public StudyListSource {
 public:
  std::int16_t net_course_count() const override { return net_course_state().net_course_count; }
  BilingualText net_course(std::int16_t i) const override {
    return names_of(net_course_state().net_course_list[i]);
  }
  std::int16_t net_lesson_count() const override { return net_course_state().net_lesson_count; }
  // The switch counts the lessons from 0; the lesson list from 1.
  BilingualText net_lesson(std::int16_t i) const override {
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
};

}  // namespace

const StudyListSource& program_study_lists() {
  static const ProgramStudyLists lists;
  return lists;
}

}  // namespace orv
