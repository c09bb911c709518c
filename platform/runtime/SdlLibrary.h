/*
 * Turns plain SDL and SDL_ttf calls into calls through function pointers, in steps whose order
 * matters. The SDL headers come first, because their declarations give each pointer its type. The
 * two X lists then become the members of SdlApi and TtfApi, and last, one define per function puts
 * the table's pointer in place of its name. Callers keep SDL's own spelling, and the first call
 * goes through Sdl() or Ttf(), which fill their table once. With TP_SDL_TABLE_ITSELF defined the
 * names stay plain, as the code that fills the tables needs.
 */
#pragma once
// SDL2 and SDL2_ttf, opened when the program first calls them instead of by the
// program's loader: a run that draws nothing (the version, a simulation, a headless
// run without a picture) maps neither them nor the window, sound, font and picture
// libraries they bring (some sixty shared libraries, most of the start-up time).
//
// Every file that calls SDL or SDL_ttf includes this header (instead of the SDL
// headers): each function the game calls is then a pointer of a table filled at the
// first call of one of its library's functions. A function missing from the table is
// an undefined reference at link time, so a new call is added to the list below. The
// browser build links the libraries in and calls them directly.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#if !defined(__EMSCRIPTEN__)

// clang-format off
#define TP_SDL_FUNCTIONS(X) \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_RenderLogicalToWindow) \
    X(SDL_PushEvent) \
    X(SDL_GetWindowID) \
    X(SDL_CreateRGBSurfaceWithFormat) \
    X(SDL_CreateRenderer) \
    X(SDL_CreateSoftwareRenderer) \
    X(SDL_CreateTextureFromSurface) \
    X(SDL_CreateWindow) \
    X(SDL_Delay) \
    X(SDL_DestroyRenderer) \
    X(SDL_DestroyTexture) \
    X(SDL_DestroyWindow) \
    X(SDL_FillRect) \
    X(SDL_FreeSurface) \
    X(SDL_GetDisplayBounds) \
    X(SDL_GetError) \
    X(SDL_GetNumVideoDisplays) \
    X(SDL_GetPerformanceCounter) \
    X(SDL_GetPerformanceFrequency) \
    X(SDL_GetRGBA) \
    X(SDL_GetRenderDrawBlendMode) \
    X(SDL_GetRendererOutputSize) \
    X(SDL_GetWindowFlags) \
    X(SDL_GetWindowPosition) \
    X(SDL_GetWindowSize) \
    X(SDL_HapticClose) \
    X(SDL_HapticIndex) \
    X(SDL_HapticName) \
    X(SDL_HapticOpen) \
    X(SDL_HapticOpenFromJoystick) \
    X(SDL_HapticRumbleInit) \
    X(SDL_HapticRumblePlay) \
    X(SDL_HapticRumbleSupported) \
    X(SDL_InitSubSystem) \
    X(SDL_JoystickClose) \
    X(SDL_JoystickIsHaptic) \
    X(SDL_JoystickOpen) \
    X(SDL_LoadFunction) \
    X(SDL_LoadObject) \
    X(SDL_MapRGBA) \
    X(SDL_NumHaptics) \
    X(SDL_NumJoysticks) \
    X(SDL_PollEvent) \
    X(SDL_QueryTexture) \
    X(SDL_QuitSubSystem) \
    X(SDL_RWFromConstMem) \
    X(SDL_RenderClear) \
    X(SDL_RenderCopyF) \
    X(SDL_RenderFillRect) \
    X(SDL_RenderFillRectF) \
    X(SDL_RenderFlush) \
    X(SDL_RenderGeometry) \
    X(SDL_RenderGetLogicalSize) \
    X(SDL_RenderGetScale) \
    X(SDL_RenderPresent) \
    X(SDL_RenderReadPixels) \
    X(SDL_RenderSetLogicalSize) \
    X(SDL_SetError) \
    X(SDL_SetHint) \
    X(SDL_SetRenderDrawBlendMode) \
    X(SDL_SetRenderDrawColor) \
    X(SDL_SetTextureAlphaMod) \
    X(SDL_SetTextureBlendMode) \
    X(SDL_SetTextureColorMod) \
    X(SDL_SetTextureScaleMode) \
    X(SDL_SetWindowFullscreen) \
    X(SDL_SetWindowPosition) \
    X(SDL_StartTextInput) \
    X(SDL_StopTextInput) \
    X(SDL_UnloadObject)
// Kept apart from SDL's list so that drawing without text does not open SDL2_ttf: only a TTF_ call
// reaches Ttf(). As in the list above, each entry but the last ends in a backslash, and a //
// comment inside the list would swallow the entries after it.
#define TP_TTF_FUNCTIONS(X) \
    X(TTF_CloseFont) \
    X(TTF_FontAscent) \
    X(TTF_FontDescent) \
    X(TTF_FontLineSkip) \
    X(TTF_Init) \
    X(TTF_OpenFontIndex) \
    X(TTF_RenderUTF8_Blended) \
    X(TTF_SetFontStyle) \
    X(TTF_SizeUTF8) \
    X(TTF_WasInit)
// clang-format on

namespace tp::sdl {

// Declares one pointer with the exact type of the library function: SDL_Delay gives `void
// (*SDL_Delay)(Uint32) = nullptr`. The operand of decltype is not evaluated, so naming the
// function here creates no link-time reference to it. The leading :: picks the global function
// rather than the member of the same name.
#define TP_SDL_MEMBER(name) decltype(&::name) name = nullptr;
// Filling is all or nothing: every entry is looked up at the first call, even those the run will
// not use, so the installed library must have the whole list. Callers therefore find no null
// pointer in a table they receive.
struct SdlApi {
    TP_SDL_FUNCTIONS(TP_SDL_MEMBER)
};
struct TtfApi {
    TP_TTF_FUNCTIONS(TP_SDL_MEMBER)
};
#undef TP_SDL_MEMBER

/// The tables, filled at the first call; a library that cannot be opened (or lacks a
/// function) ends the program with one line saying which.
const SdlApi& Sdl();
// Filling this table fills SDL's as well, while Sdl() does not touch this one, so the two
// initialisations cannot wait on each other. Both are function-local statics: when threads race
// for the first call, one fills the table and the others wait for it.
const TtfApi& Ttf();

}  // namespace tp::sdl

#if !defined(TP_SDL_TABLE_ITSELF)
// A macro's own name is not expanded again inside its replacement, so `SDL_Delay(5)` becomes
// `(::tp::sdl::Sdl().SDL_Delay)(5)` and stops there. A new function needs a line here as well as
// its list entry: with the entry alone, calls still name the library's function directly; with the
// define alone, the table has no such member. These lines must stay below the structs, whose
// `&::name` they would otherwise rewrite.
#define SDL_GetDisplayUsableBounds (::tp::sdl::Sdl().SDL_GetDisplayUsableBounds)
#define SDL_RenderLogicalToWindow (::tp::sdl::Sdl().SDL_RenderLogicalToWindow)
#define SDL_PushEvent (::tp::sdl::Sdl().SDL_PushEvent)
#define SDL_GetWindowID (::tp::sdl::Sdl().SDL_GetWindowID)
#define SDL_CreateRGBSurfaceWithFormat (::tp::sdl::Sdl().SDL_CreateRGBSurfaceWithFormat)
#define SDL_CreateRenderer (::tp::sdl::Sdl().SDL_CreateRenderer)
#define SDL_CreateSoftwareRenderer (::tp::sdl::Sdl().SDL_CreateSoftwareRenderer)
#define SDL_CreateTextureFromSurface (::tp::sdl::Sdl().SDL_CreateTextureFromSurface)
#define SDL_CreateWindow (::tp::sdl::Sdl().SDL_CreateWindow)
#define SDL_Delay (::tp::sdl::Sdl().SDL_Delay)
#define SDL_DestroyRenderer (::tp::sdl::Sdl().SDL_DestroyRenderer)
#define SDL_DestroyTexture (::tp::sdl::Sdl().SDL_DestroyTexture)
#define SDL_DestroyWindow (::tp::sdl::Sdl().SDL_DestroyWindow)
#define SDL_FillRect (::tp::sdl::Sdl().SDL_FillRect)
// The macros take no parameters, so the bare name also works as a value: SDL_FreeSurface handed
// over as a deleter is the table's pointer. `&SDL_FreeSurface`, however, is the address of that
// pointer, and `::SDL_FreeSurface` does not compile.
#define SDL_FreeSurface (::tp::sdl::Sdl().SDL_FreeSurface)
#define SDL_GetDisplayBounds (::tp::sdl::Sdl().SDL_GetDisplayBounds)
#define SDL_GetError (::tp::sdl::Sdl().SDL_GetError)
#define SDL_GetNumVideoDisplays (::tp::sdl::Sdl().SDL_GetNumVideoDisplays)
// If this is the first SDL call of a run, the table is filled before the counter is read, so the
// time spent opening the library falls before the first reading.
#define SDL_GetPerformanceCounter (::tp::sdl::Sdl().SDL_GetPerformanceCounter)
#define SDL_GetPerformanceFrequency (::tp::sdl::Sdl().SDL_GetPerformanceFrequency)
#define SDL_GetRGBA (::tp::sdl::Sdl().SDL_GetRGBA)
#define SDL_GetRenderDrawBlendMode (::tp::sdl::Sdl().SDL_GetRenderDrawBlendMode)
#define SDL_GetRendererOutputSize (::tp::sdl::Sdl().SDL_GetRendererOutputSize)
#define SDL_GetWindowFlags (::tp::sdl::Sdl().SDL_GetWindowFlags)
#define SDL_GetWindowPosition (::tp::sdl::Sdl().SDL_GetWindowPosition)
#define SDL_GetWindowSize (::tp::sdl::Sdl().SDL_GetWindowSize)
#define SDL_HapticClose (::tp::sdl::Sdl().SDL_HapticClose)
#define SDL_HapticIndex (::tp::sdl::Sdl().SDL_HapticIndex)
#define SDL_HapticName (::tp::sdl::Sdl().SDL_HapticName)
#define SDL_HapticOpen (::tp::sdl::Sdl().SDL_HapticOpen)
#define SDL_HapticOpenFromJoystick (::tp::sdl::Sdl().SDL_HapticOpenFromJoystick)
#define SDL_HapticRumbleInit (::tp::sdl::Sdl().SDL_HapticRumbleInit)
#define SDL_HapticRumblePlay (::tp::sdl::Sdl().SDL_HapticRumblePlay)
#define SDL_HapticRumbleSupported (::tp::sdl::Sdl().SDL_HapticRumbleSupported)
#define SDL_InitSubSystem (::tp::sdl::Sdl().SDL_InitSubSystem)
#define SDL_JoystickClose (::tp::sdl::Sdl().SDL_JoystickClose)
#define SDL_JoystickIsHaptic (::tp::sdl::Sdl().SDL_JoystickIsHaptic)
#define SDL_JoystickOpen (::tp::sdl::Sdl().SDL_JoystickOpen)
#define SDL_LoadFunction (::tp::sdl::Sdl().SDL_LoadFunction)
#define SDL_LoadObject (::tp::sdl::Sdl().SDL_LoadObject)
#define SDL_MapRGBA (::tp::sdl::Sdl().SDL_MapRGBA)
#define SDL_NumHaptics (::tp::sdl::Sdl().SDL_NumHaptics)
#define SDL_NumJoysticks (::tp::sdl::Sdl().SDL_NumJoysticks)
#define SDL_PollEvent (::tp::sdl::Sdl().SDL_PollEvent)
#define SDL_QueryTexture (::tp::sdl::Sdl().SDL_QueryTexture)
#define SDL_QuitSubSystem (::tp::sdl::Sdl().SDL_QuitSubSystem)
#define SDL_RWFromConstMem (::tp::sdl::Sdl().SDL_RWFromConstMem)
#define SDL_RenderClear (::tp::sdl::Sdl().SDL_RenderClear)
#define SDL_RenderCopyF (::tp::sdl::Sdl().SDL_RenderCopyF)
#define SDL_RenderFillRect (::tp::sdl::Sdl().SDL_RenderFillRect)
#define SDL_RenderFillRectF (::tp::sdl::Sdl().SDL_RenderFillRectF)
#define SDL_RenderFlush (::tp::sdl::Sdl().SDL_RenderFlush)
#define SDL_RenderGeometry (::tp::sdl::Sdl().SDL_RenderGeometry)
#define SDL_RenderGetLogicalSize (::tp::sdl::Sdl().SDL_RenderGetLogicalSize)
#define SDL_RenderGetScale (::tp::sdl::Sdl().SDL_RenderGetScale)
#define SDL_RenderPresent (::tp::sdl::Sdl().SDL_RenderPresent)
#define SDL_RenderReadPixels (::tp::sdl::Sdl().SDL_RenderReadPixels)
#define SDL_RenderSetLogicalSize (::tp::sdl::Sdl().SDL_RenderSetLogicalSize)
#define SDL_SetError (::tp::sdl::Sdl().SDL_SetError)
#define SDL_SetHint (::tp::sdl::Sdl().SDL_SetHint)
#define SDL_SetRenderDrawBlendMode (::tp::sdl::Sdl().SDL_SetRenderDrawBlendMode)
#define SDL_SetRenderDrawColor (::tp::sdl::Sdl().SDL_SetRenderDrawColor)
#define SDL_SetTextureAlphaMod (::tp::sdl::Sdl().SDL_SetTextureAlphaMod)
#define SDL_SetTextureBlendMode (::tp::sdl::Sdl().SDL_SetTextureBlendMode)
#define SDL_SetTextureColorMod (::tp::sdl::Sdl().SDL_SetTextureColorMod)
#define SDL_SetTextureScaleMode (::tp::sdl::Sdl().SDL_SetTextureScaleMode)
#define SDL_SetWindowFullscreen (::tp::sdl::Sdl().SDL_SetWindowFullscreen)
#define SDL_SetWindowPosition (::tp::sdl::Sdl().SDL_SetWindowPosition)
#define SDL_StartTextInput (::tp::sdl::Sdl().SDL_StartTextInput)
#define SDL_StopTextInput (::tp::sdl::Sdl().SDL_StopTextInput)
#define SDL_UnloadObject (::tp::sdl::Sdl().SDL_UnloadObject)
// From here on the names go through Ttf(), so the first of these calls opens SDL2_ttf too, even if
// SDL's table is already filled.
#define TTF_CloseFont (::tp::sdl::Ttf().TTF_CloseFont)
#define TTF_FontAscent (::tp::sdl::Ttf().TTF_FontAscent)
#define TTF_FontDescent (::tp::sdl::Ttf().TTF_FontDescent)
#define TTF_FontLineSkip (::tp::sdl::Ttf().TTF_FontLineSkip)
#define TTF_Init (::tp::sdl::Ttf().TTF_Init)
#define TTF_OpenFontIndex (::tp::sdl::Ttf().TTF_OpenFontIndex)
#define TTF_RenderUTF8_Blended (::tp::sdl::Ttf().TTF_RenderUTF8_Blended)
#define TTF_SetFontStyle (::tp::sdl::Ttf().TTF_SetFontStyle)
#define TTF_SizeUTF8 (::tp::sdl::Ttf().TTF_SizeUTF8)
// Even this question opens the font library, and ends the program if that fails, so a run meant to
// do without SDL2_ttf must not ask it.
#define TTF_WasInit (::tp::sdl::Ttf().TTF_WasInit)
#endif

#endif  // !__EMSCRIPTEN__
