#pragma once
// Numbers as the program writes them into text boxes, messages and labels.

#include <string>

namespace orv {

// Text of a number as the program writes it into a text box (no leading blank).
std::string number_text(long value);
// A number as the old program printed it into a message or a label: a leading blank in
// the sign's place for numbers from 0 up (" 3", "-3").
std::string signed_number_text(long value);

}  // namespace orv
