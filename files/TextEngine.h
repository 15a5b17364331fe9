#pragma once
// The program's text engine (view/TextLabels.h), reached through the vector module, which is
// loaded on first use: a picture without labels loads neither cairo nor FreeType.

#include <stdexcept>

#include "view/TextLabels.h"

namespace surfplot {

// The engine cannot be had: the module or its font could not be loaded.
class TTextEngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine, loading the vector module the first time; it lives until the program ends. Raises
// TTextEngineError, saying why, when the module or the font cannot be loaded; a later call tries
// again.
const TTextEngine& LoadTextEngine();

}  // namespace surfplot
