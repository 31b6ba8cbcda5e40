#pragma once

#include <string>

// Tells the user on standard error, under the program's name, what standard output does not
// say: why a save failed, or that standard output itself could not be written. Standard
// output is flushed first, so that on a shared terminal the two come in order.
void Complain(const std::string& text);
