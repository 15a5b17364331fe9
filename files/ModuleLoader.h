#pragma once
// Loading the program's modules: parts built as shared objects of their own so that the libraries
// they need (Qt for the windows, cairo for vector pictures) are loaded only when they are used.

#include <string>
#include <string_view>

namespace surfplot {

// Loads the module `file` from the program's own folder (a build tree) or from where cmake
// --install puts it (<libdir>/surfplot), and returns the address of its function `entry`. A module
// stays loaded until the program ends; loading it again costs no more than a look-up. Null when
// no candidate could be loaded or lacked the entry, with each candidate's reason, one per line,
// in `failures`.
void* LoadModule(std::string_view file, const char* entry, std::string& failures);

}  // namespace surfplot
