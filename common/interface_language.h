#pragma once
// The interface language of the whole program: 0 Chinese, 1 English. The language switch
// of the main window sets it; every bilingual text (captions, messages, progress lines of
// the library loaders) reads it when it is written.

#include <cstdint>

namespace orv {

inline constexpr std::int16_t kChinese = 0;
inline constexpr std::int16_t kEnglish = 1;

std::int16_t interface_language();
void set_interface_language(std::int16_t language);

}  // namespace orv
