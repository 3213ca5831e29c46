/*
 * Defines the one database schema that both runtime library files share: five tables with their
 * field names and types. The schema is built once, on the first call, and every later call gets
 * the same object by reference.
 */
#include "engine/runtime_format.h"

namespace orv {

const db::DatabaseSchema& runtime_library_schema() {
  using db::FieldType;
  // A function-local static is initialised only on the first call, and C++ makes that thread-safe.
  // The fields that hold ids, positions, DHS and ZSM are Int32, because corner ids reach 320000,
  // past the range of Int16.
  static const db::DatabaseSchema schema{{
      {"XX",
       {{"II", FieldType::Int16},
        {"HSM", FieldType::Int16},
        {"BSM", FieldType::Int16},
        {"ZSM", FieldType::Int32}}},
      {"DH", {{"II", FieldType::Int32}, {"DH", FieldType::Int32}}},
      {"TBIH",
       {{"II", FieldType::Int16},
        {"TZ", FieldType::Text},
        {"SM", FieldType::Int16},
        {"DHS", FieldType::Int32}}},
      {"TBIB",
       {{"II", FieldType::Int16},
        {"TZ", FieldType::Text},
        {"SM", FieldType::Int16},
        {"DHS", FieldType::Int32}}},
      {"JDS",
       {{"II", FieldType::Int32},
        {"FF", FieldType::Int32},
        {"QQ", FieldType::Int16},
        {"TS", FieldType::Int16},
        {"PS", FieldType::Int16},
        {"JJD", FieldType::Int16},
        {"NEXTHB", FieldType::Int16},
        {"QX", FieldType::Int16},
        {"QY", FieldType::Int16},
        {"XCD", FieldType::Int16},
        {"YCD", FieldType::Int16},
        {"BIG", FieldType::Int16},
        {"ZS", FieldType::Int16},
        // Up to 240, 320 and 1596 characters.
        {"ZZ", FieldType::Memo},
        {"ZZCC", FieldType::Memo},
        {"QPXY", FieldType::Memo}}},
  }};
  return schema;
}

}  // namespace orv
