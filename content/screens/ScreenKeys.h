#pragma once
// Every element the screen builders place and every text they show, by key
// ("screen.element"): screens.json must place each element and strings.json give
// each text in both languages, and nothing else, so a missing or misspelt one is one
// clear line when the content loads. A builder that asks for a key not listed here
// fails in every test that builds the front end.
#include <span>

namespace tp::screens {

std::span<const char* const> LayoutKeys();
std::span<const char* const> TextKeys();

}  // namespace tp::screens
