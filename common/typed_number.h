#pragma once
// A number typed into a text box or chosen in a list, read as a 16-bit whole number the
// way the program's boxes have always read it: blanks around it ignored, a fraction going
// to the nearest whole number with an exact half to the even one ("2.5" -> 2, "3.5" -> 4).

#include <cstdint>
#include <string>

namespace orv {

// Throws std::runtime_error naming the text when it holds no number or the number lies
// outside -32768..32767.
std::int16_t text_to_int16(const std::string& text);

}  // namespace orv
