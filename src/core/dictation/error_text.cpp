#include "core/dictation/error_text.h"

#include "core/engines/engine_errors.h"

#include <QCoreApplication>

#include <stdexcept>

namespace dikto::dictation {

ErrorText describe_error(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const engines::EngineUnavailable &unavailable) {
        return {unavailable.message(), unavailable.hint()};
    } catch (const std::exception &other) {
        return {QString::fromStdString(other.what()), {}};
    } catch (...) {
        return {QCoreApplication::translate("DictationService", "Transcription failed."), {}};
    }
}

}  // namespace dikto::dictation
