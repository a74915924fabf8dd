// libFuzzer target for the settings loader: any bytes must give either "unusable" or a valid
// record, and a valid record must survive a save and a reload unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings/settings_json.h"

namespace {

using namespace dikto::settings;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void check_valid(const Settings &settings) {
    require(settings.schema_version == SCHEMA_VERSION);
    require(is_one_of(settings.language, UI_LANGUAGES));
    require(is_one_of(settings.theme, THEMES));
    require(is_one_of(settings.output_mode, OUTPUT_MODES));
    require(is_one_of(settings.display_currency, DISPLAY_CURRENCIES));
    require(is_one_of(settings.transcription_mode, TRANSCRIPTION_MODES));
    require(is_one_of(settings.recording_save_mode, RECORDING_SAVE_MODES));
    require(is_one_of(settings.recording_format, RECORDING_FORMATS));
    require(is_one_of(settings.stt_device, STT_DEVICES));
    require(is_one_of(settings.auto_proofread_mode, AUTO_PROOFREAD_MODES));
    require(is_one_of(settings.proofread_auto_level, PROOFREAD_LEVELS));
    require(is_one_of(settings.active_language, ACTIVE_LANGUAGES));
    require(settings.recent_segments_limit >= RECENT_SEGMENTS_LIMIT_MIN &&
            settings.recent_segments_limit <= RECENT_SEGMENTS_LIMIT_MAX);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto settings = settings_from_json(text);
    if (!settings) {
        return 0;
    }
    check_valid(*settings);
    const std::string saved = settings_to_json(*settings);
    for (const char character : saved) {
        require(static_cast<unsigned char>(character) < 0x80);
    }
    const auto reloaded = settings_from_json(saved);
    require(reloaded.has_value() && *reloaded == *settings);
    return 0;
}
