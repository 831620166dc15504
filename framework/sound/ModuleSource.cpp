/*
 * Wraps a libopenmpt module as a PcmSource that renders 44100 Hz interleaved stereo floats. Open
 * creates the module from the bytes, sets it to play once and works out the frame total from the
 * library's duration. Read, Seek and SetLooping all drive that one module handle, and the
 * destructor frees it. Recognises only probes the header and creates no module.
 */
#include "framework/sound/ModuleSource.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>

namespace Fen {
namespace {

// The header stores the module as void* so the library header stays out of it, and this restores
// the type.
openmpt_module* Module(void* m) { return static_cast<openmpt_module*>(m); }

} // namespace

std::unique_ptr<ModuleSource> ModuleSource::Open(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return nullptr;
    }
    int code = 0;
    const char* message = nullptr;
    // The library keeps its own copy of what it needs from the bytes.
    openmpt_module* mod = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, &code, &message, nullptr);
    std::string reason = message ? message : "";
    if (message) openmpt_free_string(message);
    if (!mod) {
        error = "not a tracker module" + (reason.empty() ? std::string() : " (" + reason + ")");
        return nullptr;
    }
    std::unique_ptr<ModuleSource> s(new ModuleSource());
    s->mModule = mod;
    // A repeat count of 0 plays the song once, so the duration read below covers one pass and Read
    // stops at the song's end unless SetLooping changes it.
    openmpt_module_set_repeat_count(mod, 0);
    const double seconds = openmpt_module_get_duration_seconds(mod);
    // The duration is rounded to frames, so 2.5 s gives 2.5*44100+0.5, which truncates to 110250.
    // A duration of 0 or less leaves the total at -1 (unknown).
    if (seconds > 0) s->mTotal = int64_t(seconds * kRate + 0.5);
    return s;
}

bool ModuleSource::Recognises(const uint8_t* data, size_t size) {
    if (!data || size == 0) return false;
    const size_t head = std::min(size, openmpt_probe_file_header_get_recommended_size());
    return openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, data, head, size,
                                     openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
                                     nullptr, nullptr, nullptr) == OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS;
}

ModuleSource::~ModuleSource() {
    if (mModule) openmpt_module_destroy(Module(mModule));
}

int ModuleSource::Read(float* out, int frames) {
    int done = 0;
    while (done < frames) {
        size_t n = openmpt_module_read_interleaved_float_stereo(
            Module(mModule), kRate, size_t(frames - done), out + size_t(done) * 2);
        // The library can return fewer frames than asked, so the loop asks again, and 0 means the
        // song has ended.
        if (n == 0) break;
        done += int(n);
    }
    return done;
}

bool ModuleSource::Seek(double seconds) {
    openmpt_module_set_position_seconds(Module(mModule), std::max(0.0, seconds));
    return true;
}

bool ModuleSource::SetLooping(bool loop) {
    // A count of -1 repeats forever. Returning true tells the player the module loops by itself,
    // so the player does not rewind it.
    openmpt_module_set_repeat_count(Module(mModule), loop ? -1 : 0);
    return true;
}

} // namespace Fen
