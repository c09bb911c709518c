#pragma once
// Picture files (PNG and the other formats of SDL2_image): reading a picture drawn
// outside the game, writing a screenshot.
//
// The game draws all its own art, so a run that reads or writes no picture file
// needs no image library. On the desktop SDL2_image (and the decoders it brings) is
// opened at the first call rather than by the program's loader; without it both
// calls fail with SDL's error set, as for a file that does not exist. The browser
// build links the library in.
#include <string>

struct SDL_Surface;

namespace tp::ImageFiles {

/// The picture in `path` as a new surface (the caller frees it), or null with the
/// reason in SDL_GetError().
SDL_Surface* Load(const std::string& path);

/// Writes `surface` to `path` as a PNG file; false with the reason in SDL_GetError().
bool SavePng(SDL_Surface* surface, const std::string& path);

}  // namespace tp::ImageFiles
