// libFuzzer target for the settings loader: any bytes must give either "unusable" or a valid
// record, and a valid record must survive a save and a reload unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings/setting_choices.h"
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
    for (const ChoiceSetting &setting : choice_settings()) {
        require(setting.keeps_when_loaded(settings.*setting.field));
    }
    for (const RangeSetting &setting : range_settings()) {
        require(settings.*setting.field >= setting.min && settings.*setting.field <= setting.max);
    }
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
