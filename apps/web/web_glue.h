#pragma once
// The JavaScript side of the browser build (glue.js), called from C++.
#include <cstddef>
#include <cstdint>

extern "C" {

// Sets up the canvas, input listeners, audio and the page's debug hook, and starts the page's
// frame loop; app is handed back to the exported pocket_web_* functions.
void pocket_web_init(void* app);
// The canvas's size in device pixels, after following its CSS size.
void pocket_web_canvas_size(int* width, int* height);
// The screen's safe-area insets at the top and bottom, canvas pixels.
void pocket_web_safe_insets(float* top, float* bottom);
// Copies queued input into out (3 floats per event: kind, x, y); returns the event count.
// Kinds: see InputKind in main.cpp. Events beyond capacity stay queued.
int pocket_web_poll_input(float* out, int capacity);
// Draws one frame encoded by BatchEncoder (the whole picture or some regions of it).
void pocket_web_draw(const float* floats, size_t floatCount, const char* strings, size_t stringBytes);
// The last frame's texts, encoded by BatchEncoder::encodeTexts, for the page's debug hook.
void pocket_web_take_texts(const float* floats, size_t floatCount, const char* strings, size_t stringBytes);

// Local storage, byte for byte. get returns malloc'd bytes (caller frees) or null when absent.
char* pocket_web_storage_get(const char* key, size_t* length);
bool pocket_web_storage_set(const char* key, const char* bytes, size_t length);

// Web Audio: a clip's mono PCM is uploaded once, then played on voices.
bool pocket_web_audio_has(const char* clip);
void pocket_web_audio_upload(const char* clip, const float* samples, size_t count, int sampleRate);
void pocket_web_audio_play(uint32_t voice, const char* clip, bool loop);
void pocket_web_audio_stop(uint32_t voice);
// Holds all sound (a full-screen ad covers the game) or lets it go on.
void pocket_web_audio_pause(bool paused);

void pocket_web_open_url(const char* url);
// A page served beside the game (privacy.html), in a new tab.
void pocket_web_open_page(const char* name);
// The game asked to quit: the page shows that it has ended.
void pocket_web_quit();
// The page's address asks for every log line on the console (?log=all).
bool pocket_web_log_all();
}
