#include "platform/serialize/Template.h"

#include <set>

#include "platform/base/AssetRegistry.h"
#include "platform/serialize/FieldError.h"

namespace sf {

SF_ASSET_KIND(Template, "template")

namespace {

// Templates being read on this thread: a template that names itself (directly or through others) is
// read when first cloned instead of while its own file is being checked.
thread_local std::set<std::string> tReading;

const bool kTemplateLoader = [] {
    AssetRegistry::AddFileLoader<Template>(".json", [](const std::filesystem::path& file) {
        auto result = std::make_shared<Template>(file.string());
        if (tReading.insert(file.string()).second) {
            try {
                result->document();
            } catch (...) {
                tReading.erase(file.string());
                throw;
            }
            tReading.erase(file.string());
        }
        return result;
    });
    return true;
}();

}  // namespace

Template::Template(std::shared_ptr<const SceneDocument> document)
    : path_(document ? document->fileName() : std::string()), document_(std::move(document)) {}

const SceneDocument& Template::document() const {
    std::lock_guard lock(mutex_);
    if (!document_) {
        if (!error_.empty()) {
            throw SceneFileError(error_);
        }
        try {
            document_ = SceneDocument::Load(path_, SceneFileKind::Template);
        } catch (const std::exception& e) {
            error_ = e.what();
            throw SceneFileError(error_);
        }
    }
    return *document_;
}

}  // namespace sf
