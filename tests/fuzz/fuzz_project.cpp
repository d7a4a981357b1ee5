// The project reader and writer on arbitrary bytes: whatever reads as a
// project is written so that reading it again gives back the same document,
// byte for byte when written once more.
#include "workspace/Projects.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool read(pugi::xml_document& doc, const std::string& text) {
    return doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8) &&
           doc.document_element();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    pugi::xml_document first;
    if (!read(first, input)) return 0;
    const std::string written = ProjectDocumentText(first);
    pugi::xml_document second;
    if (!read(second, written)) std::abort();
    if (ProjectDocumentText(second) != written) std::abort();
    return 0;
}
