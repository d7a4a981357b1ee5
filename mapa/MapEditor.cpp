#include "mapa/MapEditor.h"

#include "mapa/MapPaths.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>

namespace mapa {
namespace {

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Names from dialogs are absolute; one that is not is taken from the working
// folder, so every path the editor keeps is absolute.
std::string absoluteName(std::string_view name) {
    if (name.empty() || IsAbsolutePath(name)) return std::string(name);
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    if (ec) return std::string(name);
    return NormalisePath(programPath(cwd) + "/" + std::string(name));
}

} // namespace

std::string TMapEditor::BuildMapHtml(bool withImg, int mode) const {
    const std::string base = mode == 1 ? BaseFolder : FolderOf(HtmlFileName);
    return mapa::BuildMapHtml(Map, withImg, RelativePath(PictureFileName, base));
}

TSaveResult TMapEditor::Zapisz() {
    if (HtmlFileName.empty() || !FileExists(HtmlFileName)) return {TSaveStatus::NoFile, {}};
    std::string bytes;
    try {
        bytes = ReadFileBytes(HtmlFileName);
    } catch (const Exception& e) {
        return {TSaveStatus::CannotRead, e.Message()};
    }
    TMapSave saved = SaveMapIntoHtml(bytes, Map, HtmlFileName, PictureFileName);
    if (saved.Status != TSaveStatus::Saved) return {saved.Status, {}};
    try {
        AtomicWriteFile(HtmlFileName, saved.Bytes);
    } catch (const Exception& e) {
        return {TSaveStatus::CannotWrite, e.Message()};
    }
    SavedMapName = Map.MapName;
    return {};
}

TSaveResult TMapEditor::ZapiszJako(std::string_view chosenName) {
    std::string name = absoluteName(chosenName);
    if (ExtractFileExt(name).empty()) name += ".html";
    HtmlFileName = name;
    if (!FileExists(name)) {
        std::string text;
        try {
            text = ReadFileBytes(TemplateFileName());
        } catch (const Exception& e) {
            return {TSaveStatus::CannotReadTemplate, e.Message()};
        }
        try {
            AtomicWriteFile(name, withCrLf(text));
        } catch (const Exception& e) {
            return {TSaveStatus::CannotWrite, e.Message()};
        }
    }
    return Zapisz();
}

TMapRead TMapEditor::LoadMapFromHtml(std::string_view chosenName,
                                     const std::function<bool(const std::string&)>& loadPicture) {
    const std::string fileName = absoluteName(chosenName);
    std::string bytes;
    try {
        bytes = ReadFileBytes(fileName);
    } catch (const Exception& e) {
        TMapRead failed;
        failed.Status = TReadStatus::CannotRead;
        failed.Reason = e.Message();
        return failed;
    }
    TMapRead r = ReadMapFromHtml(bytes, fileName);
    if (!r.Ok()) return r;
    if (loadPicture && !loadPicture(r.PictureFile)) {
        r.Status = TReadStatus::PictureNotLoaded;
        return r;
    }
    Map.Assign(r.Areas);
    Map.MapName = r.MapName;
    Map.MapAttributes = r.MapAttributes;
    PictureFileName = r.PictureFile;
    OpenedImgSrc = r.ImgSrc;
    SavedMapName = r.MapName;
    HtmlFileName = fileName;
    return r;
}

} // namespace mapa
